// Opens and closes the odds window and the gift-order window many times in one
// process, the way a user does, and prints the resident memory as it goes.
//
//   lumora-side-window-soak [rounds] [--every N] [--warm-up N] [--end-at-once]
//
// One round: tick OddsLockCheck, press BlindBoxLabel (the odds window opens),
// press the odds window's close area; press GiftLabel (the gift-order window
// opens), press Esc in it. Each window is painted before it is closed, and
// the event loop runs until the closed window is destroyed: the rounds of
// tst_sidewindowrounds (tests/support/sidewindowrounds.h). The main window is the program's own, built with
// the real services; the release-check timer is stopped, so that no update
// prompt can stop the rounds. Input goes to the real widgets as mouse and key
// events (Qt Test), so it runs on any platform plugin: offscreen, or xcb on a
// (virtual) X display as scripts/soak.sh does.
//
// Prints "round <n> rss <KiB> widgets <n>" every N rounds (default 50), then
// the growth per round after the warm-up (default 100 rounds).
//
// --end-at-once ends the process with _exit, as the program itself ends, so
// that a heap profiler lists everything still in use after the last round:
//   heaptrack lumora-side-window-soak 50 --end-at-once
//   heaptrack lumora-side-window-soak 300 --end-at-once
// and compare what the two leave behind (heaptrack_print --print-leaks 1).

#include "app/mainwindow.h"
#include "app/systemservices.h"
#include "desktop/httpclient.h"
#include "settings/fetchlimits.h"
#include "support/sidewindowrounds.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

bool oneRound(lumora::MainWindow& main)
{
    if (!lumora::test::oddsRound(main))
        return fail("the odds window did not open and close");
    if (!lumora::test::giftOrderRound(main))
        return fail("the gift-order window did not open and close");
    return true;
}

int number(const char* text)
{
    const int value = std::atoi(text);
    return value > 0 ? value : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 300, every = 50, warmUp = 100;
    bool endAtOnce = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--every" && i + 1 < argc)
            every = number(argv[++i]);
        else if (arg == "--warm-up" && i + 1 < argc)
            warmUp = number(argv[++i]);
        else if (arg == "--end-at-once")
            endAtOnce = true;
        else
            rounds = number(argv[i]);
    }

    lumora::PrepareApplication();
    QApplication app(argc, argv);
    lumora::SetUpApplication(app);

    const lumora::Settings settings = lumora::Settings::compiledIn();
    lumora::CurlHttpClient http(lumora::kCompiledFetchLimits);
    lumora::SystemServices services(settings, http);

    lumora::MainWindow main(settings, services.services());
    main.UpdateTimer().stop();
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowExposed(&main)) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    lumora::test::settle();

    std::printf("round %d rss %ld widgets %lld\n", 0, residentKiB(), qlonglong(QApplication::allWidgets().size()));
    long atWarmUp = -1;
    for (int round = 1; round <= rounds; ++round) {
        if (!oneRound(main)) {
            std::fprintf(stderr, "in round %d\n", round);
            return 1;
        }
        const long rss = residentKiB();
        if (round == warmUp)
            atWarmUp = rss;
        if (round % every == 0 || round == rounds) {
            std::printf("round %d rss %ld widgets %lld\n", round, rss, qlonglong(QApplication::allWidgets().size()));
            std::fflush(stdout);
        }
    }
    if (atWarmUp >= 0 && rounds > warmUp)
        std::printf("growth after round %d: %.2f KiB per round\n", warmUp,
                    double(residentKiB() - atWarmUp) / double(rounds - warmUp));
    if (endAtOnce) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 0;
}
