/*
 * Checks the static note tables for their shape: row counts, distinct non-empty labels, row kinds
 * at fixed positions, digit-only room and user numbers, notes that survive a GBK round trip within
 * a byte range, and addresses that resolve against one fixed set of test hosts into strict URLs of
 * an expected form. The helpers in the anonymous namespace hold the per-row checks, so each slot
 * only states which rows hold which kind. The last slot checks that `resolve` takes its host from
 * the `SiteHosts` it is given.
 */
#include "app/notes/playernotetable.h"
#include "app/notes/quicklinktable.h"
#include "app/notes/roomnotetables.h"
#include "desktop/gbk.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace lumora;

namespace {

// Aggregate-initialised in the member order of `SiteHosts`, so each string lands on the site in
// that position; every address below is resolved against these hosts.
const SiteHosts kHosts{QStringLiteral("lumora.test"), QStringLiteral("zentra.test"), QStringLiteral("ks.test"),
                       QStringLiteral("huya.test"),   QStringLiteral("qiqi.test"),   QStringLiteral("haixiu.test")};

bool isDigits(QStringView text)
{
    // Static, so the pattern is compiled once; the anchors make any other character or an empty
    // text fail, e.g. "12a" and "" both give false.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// A note as the program carries it: GBK, 4 to 380 bytes, lines split by
// CR LF and never by a lone CR or LF.
void checkNote(QStringView note, int row)
{
    // The limit is on GBK bytes, not on QString length: a Chinese character counts as two bytes
    // here.
    const QByteArray gbk = toGbk(note.toString());
    QVERIFY2(gbk.size() >= 4 && gbk.size() <= 380, qPrintable(QStringLiteral("row %1: %2 bytes").arg(row).arg(gbk.size())));
    // A character GBK cannot encode comes back different, so this comparison fails for it.
    QVERIFY2(fromGbk(gbk) == note, qPrintable(QStringLiteral("row %1 is not GBK").arg(row)));
    QString rest = note.toString();
    // Taking out every CR LF pair first leaves only lone CRs or LFs, e.g. "a\r\nb\n" becomes
    // "ab\n" and fails the next check.
    rest.remove(QStringLiteral("\r\n"));
    QVERIFY2(!rest.contains(u'\r') && !rest.contains(u'\n'), qPrintable(QStringLiteral("row %1").arg(row)));
}

// The address resolves to `scheme`://`host` followed by something that
// matches `rest` (a regular expression over everything after the host).
void checkAddress(const SiteAddress& address, const QString& scheme, const QString& host, const QString& rest)
{
    const QString text = address.resolve(kHosts);
    const QString prefix = scheme + QStringLiteral("://") + host;
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
    // `rest` is put into the pattern unescaped, so callers escape dots and question marks
    // themselves; an empty `rest` becomes "^$", which allows nothing after the host.
    const QRegularExpression form(QStringLiteral("^%1$").arg(rest));
    QVERIFY2(form.match(text.mid(prefix.size())).hasMatch(), qPrintable(text));
    // A strict parse also rejects malformed text that the prefix check would let through, and it
    // confirms the host and scheme as QUrl reads them.
    const QUrl url(text, QUrl::StrictMode);
    QVERIFY2(url.isValid() && url.scheme() == scheme && url.host() == host, qPrintable(text));
}

// `Row` is any table row type with a `label` member. Row 0 must be the list header, and collecting
// labels into a set makes any duplicate shrink the set below `count`.
template <typename Row>
void checkLabels(std::span<const Row> table, int count)
{
    // QCOMPARE returns on failure, so `table[0]` below is only read once the size is known to
    // match.
    QCOMPARE(int(table.size()), count);
    QCOMPARE(table[0].label, kListHeader);
    QSet<QString> labels;
    for (const Row& row : table) {
        QVERIFY(!row.label.isEmpty());
        labels.insert(row.label.toString());
    }
    QCOMPARE(labels.size(), count);
}

} // namespace

class TestNoteTables : public QObject
{
    Q_OBJECT

private slots:
    void roomTables_data();
    void roomTables();
    void playerTable();
    void quickLinkTable();
    void addressesResolveWithTheirSettings();
};

void TestNoteTables::roomTables_data()
{
    QTest::addColumn<bool>("primary");
    QTest::addColumn<int>("count");
    // One row per room list, with its expected number of rows.
    QTest::newRow("primary") << true << 34;
    QTest::newRow("secondary") << false << 27;
}

void TestNoteTables::roomTables()
{
    QFETCH(bool, primary);
    QFETCH(int, count);
    // The conditional needs both tables to share one type.
    const auto table = primary ? PrimaryRoomNoteTable() : SecondaryRoomNoteTable();
    checkLabels(table, count);
    // Rows before `firstRoom` are the header and, in the primary list only, the hidden-mode row;
    // the primary list's 34 rows therefore give 32 rooms.
    const int firstRoom = primary ? 2 : 1;
    QCOMPARE(table[0].kind, RoomRowKind::ResetAddressOnly);
    if (primary)
        QCOMPARE(table[1].kind, RoomRowKind::EnterHiddenMode);

    QSet<QString> roomNumbers;
    QSet<QString> notes;
    int blankNotes = 0;
    for (int i = 0; i < count; ++i) {
        const RoomNoteRow& row = table[std::size_t(i)];
        if (i < firstRoom) {
            // These leading rows carry neither a note nor a room number.
            QVERIFY(row.note.isEmpty() && row.roomNumber.isEmpty());
            continue;
        }
        QCOMPARE(row.kind, RoomRowKind::AppendRoomNumber);
        QVERIFY2(isDigits(row.roomNumber), qPrintable(QString::number(i)));
        checkNote(row.note, i);
        roomNumbers.insert(row.roomNumber.toString());
        // Blank notes are counted rather than put in the set, so their repeats are not hidden by
        // the set collapsing them.
        if (row.note == kRoomBlankNote)
            ++blankNotes;
        else
            notes.insert(row.note.toString());
    }
    const int rooms = count - firstRoom;
    QCOMPARE(roomNumbers.size(), rooms);
    if (primary) {
        // Every room its own note, one of them the blank one.
        QCOMPARE(blankNotes, 1);
        // In the primary list, 32 rooms give one blank note and 31 distinct other notes.
        QCOMPARE(notes.size(), rooms - 1);
    } else {
        // In the secondary list, 25 rooms and integer division give 12, so at least 13 rooms must
        // have the blank note.
        QVERIFY(blankNotes > rooms / 2);
    }
}

void TestNoteTables::playerTable()
{
    const auto table = PlayerNoteTable();
    // Row 0 sets the home address, rows 1 and 2 open fixed pages, row 3 is the separator, row 8
    // opens a follows page, and the other rows open profile pages.
    checkLabels(table, 79);

    QCOMPARE(table[0].kind, PlayerRowKind::SetHomeAddress);
    QVERIFY(table[0].note.isEmpty());
    QCOMPARE(table[3].label, u"--------");
    QCOMPARE(table[3].kind, PlayerRowKind::ShowNotFound);
    QCOMPARE(table[3].note, kBlankNote);
    // The blank note encodes to the four bytes space, CR, LF, space.
    QCOMPARE(toGbk(kBlankNote.toString()), QByteArray(" \r\n "));

    int startsWithBreak = 0;
    // The loop starts at 1 because row 0's empty note would fail the four-byte minimum in
    // `checkNote`.
    for (int i = 1; i < 79; ++i) {
        const PlayerNoteRow& row = table[std::size_t(i)];
        checkNote(row.note, i);
        // The bool from `startsWith` adds 0 or 1.
        startsWithBreak += row.note.startsWith(u" \r\n");
        if (i == 1 || i == 2) {
            QCOMPARE(row.kind, PlayerRowKind::OpenFixedPage);
            checkAddress(row.page, QStringLiteral("https"), QStringLiteral("lumora.test"),
                         QStringLiteral("/index\\.php\\?action=clan&id=[0-9]+"));
        } else if (i == 8) {
            QCOMPARE(row.kind, PlayerRowKind::OpenFixedPage);
            checkAddress(row.page, QStringLiteral("http"), QStringLiteral("lumora.test"),
                         QStringLiteral("/index\\.php\\?action=userFollows&id=[0-9]+"));
            // `section(u'=', -1)` takes the text after the last '=', the id, which the label must
            // contain.
            const QString number = row.page.resolve(kHosts).section(u'=', -1);
            QVERIFY(row.label.contains(number));
        } else if (i > 3) {
            QCOMPARE(row.kind, PlayerRowKind::OpenProfilePage);
            QVERIFY2(isDigits(row.userNumber), qPrintable(QString::number(i)));
            QVERIFY(row.label.contains(row.userNumber));
            QVERIFY(row.page.isEmpty());
        }
    }
    // 78 rows are checked, so at least 40 notes must start with the break.
    QVERIFY(startsWithBreak > 78 / 2);
}

void TestNoteTables::quickLinkTable()
{
    const auto table = QuickLinkTable();
    checkLabels(table, 19);
    using K = QuickLinkKind;
    // One kind per row: row 0 sets the home address, rows 1 to 9 open or fill, row 10 only opens,
    // rows 11 to 16 do nothing, rows 17 and 18 open follows pages.
    const QList<K> kinds{K::SetHomeAddress, K::OpenOrFillAddress, K::OpenOrFillAddress, K::OpenOrFillAddress,
                         K::OpenOrFillAddress, K::OpenOrFillAddress, K::OpenOrFillAddress, K::OpenOrFillAddress,
                         K::OpenOrFillAddress, K::OpenOrFillAddress, K::OpenPageOnly, K::NoAction,
                         K::NoAction, K::NoAction, K::NoAction, K::NoAction,
                         K::NoAction, K::OpenSecondSiteFollows, K::OpenSecondSiteFollows};
    // Only the first six labels are fixed; rows past this list are checked for their kind alone.
    const QStringList fixedLabels{QString(kListHeader.toString()), QStringLiteral("1、快手直播"),
                                  QStringLiteral("2、虎牙直播"), QStringLiteral("3、Dorrin直播"),
                                  QStringLiteral("4、齐齐直播"), QStringLiteral("5、嗨秀秀场")};
    for (int i = 0; i < 19; ++i) {
        const QuickLink& link = table[std::size_t(i)];
        QCOMPARE(link.kind, kinds[i]);
        if (i < fixedLabels.size())
            QCOMPARE(link.label, fixedLabels[i]);
        // Only follows rows carry a note and a user number; every other kind must have both empty.
        if (link.kind == K::OpenSecondSiteFollows) {
            checkNote(link.note, i);
            QVERIFY(link.note.startsWith(u"\r\n"));
            QVERIFY(isDigits(link.userNumber));
        } else {
            QVERIFY(link.note.isEmpty() && link.userNumber.isEmpty());
        }
        // Rows of these three kinds have no address to open or fill.
        if (link.kind == K::NoAction || link.kind == K::SetHomeAddress || link.kind == K::OpenSecondSiteFollows)
            QVERIFY(link.openAddress.isEmpty() && link.fillAddress.isEmpty());
    }
    QCOMPARE(table[11].label, u"11");
    QCOMPARE(table[15].label, u"15");
    QCOMPARE(table[16].label, u"16玩家——");

    const QString none;
    const QString slash = QStringLiteral("/");
    const QString https = QStringLiteral("https");
    const QString http = QStringLiteral("http");
    checkAddress(table[1].openAddress, https, QStringLiteral("ks.test"), none);
    // In rows 1 and 2, filling and opening give the same text; in rows 3 to 5 the open address has
    // its own scheme or path.
    QCOMPARE(table[1].fillAddress.resolve(kHosts), table[1].openAddress.resolve(kHosts));
    checkAddress(table[2].openAddress, https, QStringLiteral("huya.test"), none);
    QCOMPARE(table[2].fillAddress.resolve(kHosts), table[2].openAddress.resolve(kHosts));
    checkAddress(table[3].openAddress, https, QStringLiteral("zentra.test"), slash);
    checkAddress(table[3].fillAddress, http, QStringLiteral("zentra.test"), none);
    checkAddress(table[4].openAddress, http, QStringLiteral("qiqi.test"), QStringLiteral("/room\\.html\\?roomid=[0-9]+"));
    checkAddress(table[4].fillAddress, http, QStringLiteral("qiqi.test"), none);
    checkAddress(table[5].openAddress, https, QStringLiteral("haixiu.test"),
                 QStringLiteral("/sresource/html/haixiusearch\\.html\\?searchKey=(%25[0-9A-F]{2})+"));
    checkAddress(table[5].fillAddress, https, QStringLiteral("haixiu.test"), none);

    // The search word, percent-encoded twice, decodes to a word of its own.
    const QByteArray once = QByteArray::fromPercentEncoding(
        table[5].openAddress.resolve(kHosts).section(u'=', -1).toLatin1());
    const QString word = QString::fromUtf8(QByteArray::fromPercentEncoding(once));
    // `toUtf8` and `toLatin1` differ only when the word has a non-ASCII character, so this
    // requires one.
    QVERIFY(!word.isEmpty() && !word.contains(u'%') && word.toUtf8() != word.toLatin1());

    int plainHttp = 0;
    // Rows 6 to 9 open a profile path ending in "_2" and fill a numeric path; each fill is checked
    // against its own scheme, and exactly three of the four must be plain http.
    for (int i = 6; i <= 9; ++i) {
        checkAddress(table[std::size_t(i)].openAddress, https, QStringLiteral("haixiu.test"),
                     QStringLiteral("/u/[0-9]+_2"));
        const SiteAddress& fill = table[std::size_t(i)].fillAddress;
        plainHttp += fill.scheme == u"http";
        checkAddress(fill, fill.scheme.toString(), QStringLiteral("haixiu.test"), QStringLiteral("/[0-9]+"));
    }
    QCOMPARE(plainHttp, 3);
    checkAddress(table[10].openAddress, https, QStringLiteral("zentra.test"), QStringLiteral("/[0-9]+"));
    // Row 10 is open-only, so it has nothing to fill.
    QVERIFY(table[10].fillAddress.isEmpty());
}

void TestNoteTables::addressesResolveWithTheirSettings()
{
    SiteHosts hosts = kHosts;
    // Only the host for this one site changes, so the output shows that `resolve` reads the host
    // from its argument.
    hosts.haixiu = QStringLiteral("other.example");
    const SiteAddress room{u"http", Site::Haixiu, u"/123"};
    QCOMPARE(room.resolve(hosts), QStringLiteral("http://other.example/123"));
    // A default address resolves to an empty string.
    QCOMPARE(SiteAddress{}.resolve(hosts), QString());
}

QTEST_GUILESS_MAIN(TestNoteTables)
#include "tst_notetables.moc"
