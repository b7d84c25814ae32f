#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace lumora {

// The first item of every list of the main window.
inline constexpr QStringView kListHeader = u"请选择以下帐号↓";

// The sites that list rows point at. Their hosts are settings, so a row
// stores the site and the address around the host.
enum class Site : quint8 { Platform, SecondPlatform, Kuaishou, Huya, Qiqi, Haixiu };

struct SiteHosts
{
    QString platform;
    QString secondPlatform;
    QString kuaishou;
    QString huya;
    QString qiqi;
    QString haixiu;

    const QString& host(Site site) const;
};

// A whole address of a row: scheme, the site's host, then everything after
// the host as stored ("" for none, "/" for the trailing slash, path and
// query otherwise). A default-built one stands for "no address".
struct SiteAddress
{
    QStringView scheme;
    Site site = Site::Platform;
    QStringView rest;

    bool isEmpty() const { return scheme.isEmpty(); }
    QString resolve(const SiteHosts& hosts) const;
};

// The row of a list table that belongs to a list position; none for a
// position outside the table (-1: no item selected).
template <typename Row>
const Row* rowAt(std::span<const Row> table, int position)
{
    if (position < 0 || position >= int(table.size()))
        return nullptr;
    return &table[std::size_t(position)];
}

// The items of the list that a table stands behind, in row order.
template <typename Row>
QStringList labelsOf(std::span<const Row> table)
{
    QStringList labels;
    labels.reserve(qsizetype(table.size()));
    for (const Row& row : table)
        labels.append(row.label.toString());
    return labels;
}

} // namespace lumora
