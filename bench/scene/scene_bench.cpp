// Whole frames of a 3D scene: 2 000 separately placed, textured boxes lit by one directional
// light, each turned every frame, at 640 x 480, drawn by the engine and by a mature peer engine
// (its OpenGL driver), each in a process of its own, alternating over the rounds of one run.
// Needs an X display (run it under Xvfb: bench/scene/run-under-xvfb); both draw through Mesa's
// llvmpipe there. Prints each one's best time per frame and the engine's as a multiple of the
// peer's; the goal is at most 1.0.
//   vanta_bench_scene [rounds] [frames per round]
#include "bench/peer_rounds.h"
#include "bench/scene/scene.h"

int main(int argc, char** argv) {
  return vanta::bench::RunSceneBench(
      argc, argv,
      {"scene", "OpenGL driver", 60, vanta::bench::OpenEngineScene, vanta::bench::OpenPeerScene});
}
