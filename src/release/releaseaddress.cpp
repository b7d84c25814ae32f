/*
 * Builds the address from its UTF-8 parts, then converts the whole text to GBK in one step.
 */
#include "releaseaddress.h"

#include "fetch/gbkcodec.h"

namespace lumora {

OwnedBytes ReleaseTextAddress(const char* updateHost)
{
    OwnedBytes address;
    address.Append("http://");
    address.Append(updateHost);
    address.Append(":8090/softab/VireoLumora辅助版本号.txt");
    return GbkFromUtf8(address.data(), address.size());
}

} // namespace lumora
