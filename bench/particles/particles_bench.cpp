// Whole frames of a snowy terrain: a 64 x 64-tile textured grid, 20 000 falling snowflakes and a
// 2 000-sprite fountain at 640 x 480, drawn by the engine and by a mature peer engine (its
// terrain mesh and particle system scene nodes on its OpenGL driver), each in a process of its
// own, alternating over the rounds of one run. Shows whether particles cost a draw each: the
// engine draws each system in one. Needs an X display (bench/particles/run-under-xvfb); both draw
// through Mesa's llvmpipe there. Prints each one's best time per frame and the engine's as a
// multiple of the peer's; the goal is at most 1.0.
//   vanta_bench_particles [rounds] [frames per round]
#include "bench/particles/particle_scene.h"
#include "bench/peer_rounds.h"

int main(int argc, char** argv) {
  return vanta::bench::RunSceneBench(argc, argv,
                                     {"particles", "mesh and particle scene nodes", 100,
                                      vanta::bench::OpenEngineParticles,
                                      vanta::bench::OpenPeerParticles});
}
