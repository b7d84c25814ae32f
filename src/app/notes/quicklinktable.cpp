#include "quicklinktable.h"

namespace lumora {

namespace {

using enum QuickLinkKind;
using enum Site;

constexpr QuickLink kQuickLinks[] = {
    {kListHeader, SetHomeAddress, {}, {}, {}, {}},
    // Home pages of other sites.
    {u"1、快手直播", OpenOrFillAddress, {u"https", Kuaishou, u""}, {u"https", Kuaishou, u""}, {}, {}},
    {u"2、虎牙直播", OpenOrFillAddress, {u"https", Huya, u""}, {u"https", Huya, u""}, {}, {}},
    {u"3、Dorrin直播", OpenOrFillAddress, {u"https", SecondPlatform, u"/"}, {u"http", SecondPlatform, u""}, {}, {}},
    {u"4、齐齐直播", OpenOrFillAddress, {u"http", Qiqi, u"/room.html?roomid=880126"}, {u"http", Qiqi, u""}, {}, {}},
    // The search word "晚风", percent-encoded twice.
    {u"5、嗨秀秀场", OpenOrFillAddress,
     {u"https", Haixiu, u"/sresource/html/haixiusearch.html?searchKey=%25E6%2599%259A%25E9%25A3%258E"},
     {u"https", Haixiu, u""}, {}, {}},
    // Persons on the site of row 5: their user page, or their room.
    {u"6、云边在路上", OpenOrFillAddress, {u"https", Haixiu, u"/u/25307211_2"}, {u"http", Haixiu, u"/2550974"}, {}, {}},
    {u"7、初雪喵", OpenOrFillAddress, {u"https", Haixiu, u"/u/35937925_2"}, {u"http", Haixiu, u"/4848370"}, {}, {}},
    {u"8、纸鸢阿飞", OpenOrFillAddress, {u"https", Haixiu, u"/u/90234952_2"}, {u"https", Haixiu, u"/2121102"}, {}, {}},
    {u"9、山海同学", OpenOrFillAddress, {u"https", Haixiu, u"/u/75954096_2"}, {u"http", Haixiu, u"/1049172"}, {}, {}},
    // A room on the second platform.
    {u"10、初雪乌龙", OpenPageOnly, {u"https", SecondPlatform, u"/1198582"}, {}, {}, {}},
    {u"11", NoAction, {}, {}, {}, {}},
    {u"12", NoAction, {}, {}, {}, {}},
    {u"13", NoAction, {}, {}, {}, {}},
    {u"14", NoAction, {}, {}, {}, {}},
    {u"15", NoAction, {}, {}, {}, {}},
    {u"16玩家——", NoAction, {}, {}, {}, {}},
    // Follows pages of persons on the second platform.
    {u"17、纸鸢喵", OpenSecondSiteFollows, {}, {},
     u"\r\nZentra号：1269787\r\n昵称：纸鸢喵\r\n曾用名：纸鸢小满\r\n常在周末连麦", u"1269787"},
    {u"18、月下掌柜", OpenSecondSiteFollows, {}, {},
     u"\r\nZentra号：41949086\r\n昵称：月下掌柜\r\n曾用名：月下听潮\r\n夜里开播，唱老歌", u"41949086"},
};

} // namespace

std::span<const QuickLink> QuickLinkTable()
{
    return kQuickLinks;
}

} // namespace lumora
