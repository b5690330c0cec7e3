// The two collision worlds over the same scene: each is built once, then runs frames (movers
// placed, pushed out of what they touch, the pixels picked) and says how many picks hit.
#pragma once

namespace vanta::bench {

void BuildVantaWorld();
int VantaFrame(int frame);

void BuildBulletWorld();
int BulletFrame(int frame);
void FreeBulletWorld();

}  // namespace vanta::bench
