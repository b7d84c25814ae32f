/*
 * Maps each Site to its configured host and builds a row's full address from the scheme, the host
 * and the stored rest.
 */
#include "listtable.h"

namespace lumora {

const QString& SiteHosts::host(Site site) const
{
    switch (site) {
    case Site::Platform:
        return platform;
    case Site::SecondPlatform:
        return secondPlatform;
    case Site::Kuaishou:
        return kuaishou;
    case Site::Huya:
        return huya;
    case Site::Qiqi:
        return qiqi;
    case Site::Haixiu:
        return haixiu;
    }
    // Reached only for a value outside the enumerators, which falls back to the platform host.
    return platform;
}

QString SiteAddress::resolve(const SiteHosts& hosts) const
{
    if (isEmpty())
        return {};
    return scheme.toString() + QStringLiteral("://") + hosts.host(site) + rest.toString();
}

} // namespace lumora
