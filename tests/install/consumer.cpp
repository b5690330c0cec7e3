// A program outside the repository using the installed library through its public header only:
// opens the engine offscreen, reads the core record, raises errors into its own slot and waits
// on the timer. Prints one line per check and stops with a non-zero exit at the first failure.
#include <vanta/vanta.h>

#include <cstdint>
#include <cstdio>

namespace {

bool Check(bool passed, const char* what)
{
    std::printf("consumer: %s: %s\n", passed ? "ok" : "FAILED", what);
    return passed;
}

}  // namespace

int main()
{
    int slot = 0;
    vanta::WireModules();
    vanta::SetErrorSlot(&slot);

    if (!Check(vanta::OpenEngine(1, 640, 480, 32, nullptr, "") == 0, "OpenEngine(1, 640, 480, 32) returns 0"))
        return 1;

    const vanta::CoreData* core = vanta::GetCoreData();
    if (!Check(core != nullptr, "GetCoreData returns the core record"))
        return 1;
    if (!Check(core->ScreenWidth == 640 && core->ScreenHeight == 480, "screen is 640x480"))
        return 1;
    if (!Check(core->WindowMode == 1, "window mode is 1"))
        return 1;
    if (!Check(core->ErrorSlotAddress == &slot, "the core record holds the registered error slot"))
        return 1;

    vanta::RaiseError(7801);
    if (!Check(slot == 7801, "RaiseError(7801) writes 7801 into the slot"))
        return 1;
    vanta::RaiseError(502);
    if (!Check(slot == 502, "RaiseError(502) writes 502 into the slot"))
        return 1;

    const std::uint32_t start = vanta::Timer();
    vanta::WaitMilliseconds(50);
    if (!Check(vanta::Timer() - start >= 50, "WaitMilliseconds(50) lets at least 50 ms pass on Timer"))
        return 1;

    std::puts("consumer: all checks passed");
    return 0;
}
