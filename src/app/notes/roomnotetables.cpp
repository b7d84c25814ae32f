#include "roomnotetables.h"

namespace lumora {

namespace {

using enum RoomRowKind;

// Rows of RoomListPrimary in list order: index 0 is the header that only resets the address, and
// index 1 is the row that can open the wide layout when the address box holds the administrator
// code. Every later row is a room: its label ends with the same digits as its roomNumber, and that
// field is what gets appended to the address, so the two must be kept equal by hand. Notes start
// with " \r\n", so the note box opens on a line holding one space. The number after "Lumora号：" is
// a separate number and is not the room number.
constexpr RoomNoteRow kPrimary[] = {
    {kListHeader, ResetAddressOnly, {}, {}},
    {u"——推荐直播间——", EnterHiddenMode, {}, {}},
    {u"浅草不睡 34842122", AppendRoomNumber, u" \r\nLumora号：59500241\r\n主播：浅草不睡\r\n老主播，开播快五年了", u"34842122"},
    {u"可可汽水 31185047", AppendRoomNumber, u" \r\nLumora号：26678348\r\n主播：可可汽水\r\n口琴新手，进步很快\r\n健身教练，早上七点开", u"31185047"},
    {u"云边布丁 48166921", AppendRoomNumber, u" \r\nLumora号：21298817\r\n主播：云边布丁\r\n手工木艺，周日直播\r\n健身教练，早上七点开", u"48166921"},
    {u"南巷细雨 4263166", AppendRoomNumber, u" \r\nLumora号：10446373\r\n主播：南巷细雨\r\n跳舞区，下午场人少", u"4263166"},
    {u"晴天酱 40512792", AppendRoomNumber, u" \r\nLumora号：72047367\r\n主播：晴天酱\r\n喜欢抽奖，常发福袋\r\n周末双播，白天也在", u"40512792"},
    {u"朝露有点甜 55475928", AppendRoomNumber, u" \r\nLumora号：17484944\r\n主播：朝露有点甜\r\n模型拼装，耐心细致", u"55475928"},
    {u"竹影队长 49810187", AppendRoomNumber, u" \r\nLumora号：39248647\r\n主播：竹影队长\r\n喜欢抽奖，常发福袋\r\n户外主播，信号时有时无", u"49810187"},
    {u"微澜小院 57631493", AppendRoomNumber, u" \r\nLumora号：99363512\r\n主播：微澜小院\r\n农场日常，种菜养鸡", u"57631493"},
    {u"雪梨汽水 44256205", AppendRoomNumber, u" \r\nLumora号：99317275\r\n主播：雪梨汽水\r\n老主播，开播快五年了\r\n晚上八点准时开播", u"44256205"},
    {u"桂花小满 44547269", AppendRoomNumber, u" \r\nLumora号：85780593\r\n主播：桂花小满\r\n晚上八点准时开播", u"44547269"},
    {u"浅草电台 91905238", AppendRoomNumber, u" \r\nLumora号：98660596\r\n主播：浅草电台\r\n修车师傅，讲得细", u"91905238"},
    {u"流萤先生 95897494", AppendRoomNumber, u" \r\nLumora号：79986051\r\n主播：流萤先生\r\n猫咪日常，三只橘猫\r\n周末双播，白天也在", u"95897494"},
    {u"青柠不睡 72845394", AppendRoomNumber, u" \r\nLumora号：41868122\r\n主播：青柠不睡\r\n象棋讲解，残局多", u"72845394"},
    {u"晴天有点甜 50067660", AppendRoomNumber, u" \r\nLumora号：83987424\r\n主播：晴天有点甜\r\n猫咪日常，三只橘猫\r\n唱歌为主，偶尔连麦PK", u"50067660"},
    {u"雾里看灯 99831429", AppendRoomNumber, u" \r\nLumora号：45264867\r\n主播：雾里看灯\r\n模型拼装，耐心细致\r\n农场日常，种菜养鸡", u"99831429"},
    {u"青柠阿七 35705017", AppendRoomNumber, kRoomBlankNote, u"35705017"},
    {u"朝露乌龙 11727566", AppendRoomNumber, u" \r\nLumora号：52193529\r\n主播：朝露乌龙\r\n模型拼装，耐心细致", u"11727566"},
    {u"松果小满 62822371", AppendRoomNumber, u" \r\nLumora号：48563928\r\n主播：松果小满\r\n唱歌为主，偶尔连麦PK\r\n三月新开播，声音很甜", u"62822371"},
    {u"白桃日记 66282354", AppendRoomNumber, u" \r\nLumora号：93562161\r\n主播：白桃日记\r\n聊天为主，适合睡前听\r\n弹吉他自弹自唱", u"66282354"},
    {u"云边听潮 94799302", AppendRoomNumber, u" \r\nLumora号：55050448\r\n主播：云边听潮\r\n修车师傅，讲得细\r\n古筝演奏，曲目多", u"94799302"},
    {u"纸鸢看灯 50463834", AppendRoomNumber, u" \r\nLumora号：23129695\r\n主播：纸鸢看灯\r\n口琴新手，进步很快\r\n英语陪练，中英双语", u"50463834"},
    {u"汤圆先生 457137", AppendRoomNumber, u" \r\nLumora号：32432422\r\n主播：汤圆先生\r\n猫咪日常，三只橘猫\r\n周末双播，白天也在", u"457137"},
    {u"梧桐喵 19910080", AppendRoomNumber, u" \r\nLumora号：90143211\r\n主播：梧桐喵\r\n古筝演奏，曲目多\r\n方言聊天，南方口音", u"19910080"},
    {u"星河在路上 80030277", AppendRoomNumber, u" \r\nLumora号：47010543\r\n主播：星河在路上\r\n英语陪练，中英双语\r\n修车师傅，讲得细", u"80030277"},
    {u"半夏旅人 55609036", AppendRoomNumber, u" \r\nLumora号：50084669\r\n主播：半夏旅人\r\n画画主播，接受点图\r\n天文科普，晴天看星星", u"55609036"},
    {u"海盐团长 55812464", AppendRoomNumber, u" \r\nLumora号：21939923\r\n主播：海盐团长\r\n模型拼装，耐心细致", u"55812464"},
    {u"海盐酱 69132032", AppendRoomNumber, u" \r\nLumora号：68457378\r\n主播：海盐酱\r\n聊天为主，适合睡前听", u"69132032"},
    {u"雪梨有点甜 92078454", AppendRoomNumber, u" \r\nLumora号：66859665\r\n主播：雪梨有点甜\r\n古筝演奏，曲目多", u"92078454"},
    {u"流萤阿七 99942539", AppendRoomNumber, u" \r\nLumora号：11030805\r\n主播：流萤阿七\r\n户外主播，信号时有时无", u"99942539"},
    {u"山海有点甜 76803697", AppendRoomNumber, u" \r\nLumora号：90501517\r\n主播：山海有点甜\r\n跳舞区，下午场人少", u"76803697"},
    {u"松果团长 70826858", AppendRoomNumber, u" \r\nLumora号：80679381\r\n主播：松果团长\r\n象棋讲解，残局多\r\n英语陪练，中英双语", u"70826858"},
    {u"北港听潮 96626075", AppendRoomNumber, u" \r\nLumora号：34833753\r\n主播：北港听潮\r\n美食探店，常在夜市", u"96626075"},
};

// Rows of RoomListSecondary in list order; as in the primary table, index 0 is the header. This
// table has no hidden-mode row, so every later index is a room row with its number appended on
// selection. Many rooms carry kRoomBlankNote, which shows the number line with nothing after it.
// Adding, removing or reordering a row here changes which room every later list index selects, so
// the labels and rows must move together.
constexpr RoomNoteRow kSecondary[] = {
    {kListHeader, ResetAddressOnly, {}, {}},
    {u"朝露汽水 4301901", AppendRoomNumber, u" \r\nLumora号：79787464\r\n主播：朝露汽水\r\n方言聊天，南方口音", u"4301901"},
    {u"薄荷听潮 56437458", AppendRoomNumber, kRoomBlankNote, u"56437458"},
    {u"豆沙先生 27167386", AppendRoomNumber, kRoomBlankNote, u"27167386"},
    {u"青柠小满 38316518", AppendRoomNumber, u" \r\nLumora号：34627637\r\n主播：青柠小满\r\n聊天为主，适合睡前听", u"38316518"},
    {u"鲸鱼的猫 5754869", AppendRoomNumber, kRoomBlankNote, u"5754869"},
    {u"荔枝日记 83156209", AppendRoomNumber, kRoomBlankNote, u"83156209"},
    {u"山海小丸子 45034661", AppendRoomNumber, u" \r\nLumora号：48362707\r\n主播：山海小丸子\r\n主玩竞速游戏，手速很快", u"45034661"},
    {u"山海喵 66794006", AppendRoomNumber, kRoomBlankNote, u"66794006"},
    {u"芒果在路上 34091249", AppendRoomNumber, kRoomBlankNote, u"34091249"},
    {u"芒果姑娘 18716324", AppendRoomNumber, u" \r\nLumora号：62651350\r\n主播：芒果姑娘\r\n方言聊天，南方口音", u"18716324"},
    {u"竹影在路上 92370771", AppendRoomNumber, kRoomBlankNote, u"92370771"},
    {u"小熊同学 1539846", AppendRoomNumber, kRoomBlankNote, u"1539846"},
    {u"晚风喵 53834852", AppendRoomNumber, u" \r\nLumora号：19410242\r\n主播：晚风喵\r\n口琴新手，进步很快", u"53834852"},
    {u"纸鸢团长 87101755", AppendRoomNumber, kRoomBlankNote, u"87101755"},
    {u"蓝莓饭团 35559039", AppendRoomNumber, kRoomBlankNote, u"35559039"},
    {u"柚子先生 22478482", AppendRoomNumber, kRoomBlankNote, u"22478482"},
    {u"木槿大王 62129078", AppendRoomNumber, kRoomBlankNote, u"62129078"},
    {u"清溪在路上 43584052", AppendRoomNumber, kRoomBlankNote, u"43584052"},
    {u"暮色酱 1459741", AppendRoomNumber, kRoomBlankNote, u"1459741"},
    {u"豆沙细雨 9640141", AppendRoomNumber, kRoomBlankNote, u"9640141"},
    {u"青柠日记 1126648", AppendRoomNumber, kRoomBlankNote, u"1126648"},
    {u"汤圆布丁 91798952", AppendRoomNumber, kRoomBlankNote, u"91798952"},
    {u"青柠酱 54328041", AppendRoomNumber, kRoomBlankNote, u"54328041"},
    {u"朝露电台 71418006", AppendRoomNumber, kRoomBlankNote, u"71418006"},
    {u"薄荷酱 12287654", AppendRoomNumber, kRoomBlankNote, u"12287654"},
    {u"小熊汽水 93420510", AppendRoomNumber, kRoomBlankNote, u"93420510"},
};

} // namespace

// The array has static storage, so the returned span stays valid for the whole run and may be kept
// by callers.
std::span<const RoomNoteRow> PrimaryRoomNoteTable()
{
    return kPrimary;
}

// Same lifetime as the primary table; the two tables are independent and differ in length.
std::span<const RoomNoteRow> SecondaryRoomNoteTable()
{
    return kSecondary;
}

} // namespace lumora
