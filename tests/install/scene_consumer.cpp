// A program outside the repository drawing a 3D scene with the installed library: a textured
// box lit by light 0 and the ambient light, seen through a camera it places, on the offscreen
// display. The middle of the box's front face must be the texture times the light the
// per-vertex equations give, within 3 of 255 per channel. Exits non-zero when it is not.
#include <vanta/vanta.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main()
{
    int error = 0;
    vanta::WireModules();
    vanta::SetErrorSlot(&error);
    if (vanta::OpenEngine(1, 640, 480, 32, nullptr, "scene consumer") != 0) return 1;
    vanta::SetManualSync();

    vanta::SetInk(0xFFC08040u, 0);  // an 8 x 8 texture of one colour, taken from the screen
    vanta::DrawBox(0, 0, 8, 8);
    vanta::GetImage(1, 0, 0, 8, 8);

    vanta::MakeObjectBox(1, 10, 10, 10);
    vanta::TextureObject(1, 1);
    vanta::PositionCamera(0, 0, -20);  // the front face, 15 away, over the middle of the screen
    vanta::RotateCamera(0, 0, 0);
    vanta::Sync();
    const vanta::Colour seen = vanta::ReadPoint(320, 240);

    // Light 0 shines along (0.1, -0.7, 0.2) on the face's normal (0, 0, -1); ambient 63 of 255.
    const float lambert = 0.2f / std::sqrt(0.1f * 0.1f + 0.7f * 0.7f + 0.2f * 0.2f);
    const float light = std::min(1.0f, (63 + 255 * lambert) / 255);
    const float expected[3] = {192 * light, 128 * light, 64 * light};
    bool passed = error == 0;
    for (int c = 0; c < 3; ++c) {
        const float channel = static_cast<float>(seen >> (16 - 8 * c) & 0xFF);
        passed = passed && std::fabs(channel - expected[c]) <= 3;
    }
    std::printf("scene consumer: %s: lit textured box %06X, expected %02X%02X%02X (error %d)\n",
                passed ? "ok" : "FAILED", seen & 0xFFFFFFu, static_cast<int>(expected[0] + 0.5f),
                static_cast<int>(expected[1] + 0.5f), static_cast<int>(expected[2] + 0.5f), error);
    vanta::CloseEngine();
    return passed ? 0 : 1;
}
