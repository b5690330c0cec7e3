// A program outside the repository using the installed library's 3D objects through the public
// header only: makes each built-in shape, reads it back through the vertex-data commands and
// checks the counts and values each shape is known by, then places one and reads that back.
// Prints one line per check and stops with a non-zero exit at the first failure.
#include <vanta/vanta.h>

#include <cmath>
#include <cstdio>

namespace {

bool Check(bool passed, const char* what)
{
    std::printf("shapes consumer: %s: %s\n", passed ? "ok" : "FAILED", what);
    return passed;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// Position, normal and texture coordinates of vertex v of the locked mesh.
bool VertexIs(int v, float x, float y, float z, float nx, float ny, float nz, float u, float tv)
{
    return Near(vanta::VertexDataPositionX(v), x) && Near(vanta::VertexDataPositionY(v), y) &&
           Near(vanta::VertexDataPositionZ(v), z) && Near(vanta::VertexDataNormalX(v), nx) &&
           Near(vanta::VertexDataNormalY(v), ny) && Near(vanta::VertexDataNormalZ(v), nz) &&
           Near(vanta::VertexDataU(v), u) && Near(vanta::VertexDataV(v), tv);
}

struct Shape {
    const char* name;
    int vertices, indices;
};

}  // namespace

int main()
{
    int slot = 0;
    vanta::WireModules();
    vanta::SetErrorSlot(&slot);

    vanta::MakeObjectSphere(1, 10);
    vanta::MakeObjectSphere(2, 10, 1, 1);
    vanta::MakeObjectBox(3, 2, 4, 6);
    vanta::MakeObjectPlane(4, 4, 2);
    vanta::MakeObjectTriangle(5, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    vanta::MakeObjectPyramid(6, 4);
    vanta::MakeObjectCylinder(7, 4);
    vanta::MakeObjectCone(8, 4);
    vanta::MakeObjectPlaneUnrotated(9, 4, 2);
    if (!Check(slot == 0, "every shape is made without an error"))
        return 1;

    const Shape shapes[] = {{"sphere: 169 vertices, 312 indices", 169, 312},
                            {"1 x 1 sphere: 4 vertices, 4 indices", 4, 4},
                            {"box: 24 vertices, 36 indices", 24, 36},
                            {"plane: 6 vertices, no indices", 6, 0},
                            {"triangle: 3 vertices, no indices", 3, 0},
                            {"pyramid: 24 vertices, 36 indices", 24, 36},
                            {"cylinder: 62 vertices, no indices", 62, 0},
                            {"cone: 23 vertices, 33 indices", 23, 33},
                            {"unrotated plane: 6 vertices, no indices", 6, 0}};
    for (int id = 1; id <= 9; ++id) {
        const Shape& s = shapes[id - 1];
        vanta::LockVertexDataForLimb(id, 0);
        const bool counts = vanta::VertexDataVertexCount() == s.vertices &&
                            vanta::VertexDataIndexCount() == s.indices;
        vanta::UnlockVertexData();
        if (!Check(counts, s.name))
            return 1;
    }

    vanta::LockVertexDataForLimb(1, 0);
    bool sphere = VertexIs(0, 0, 5, 0, 0, 1, 0, 1, 0) && vanta::IndexData(0) == 0 &&
                  vanta::IndexData(1) == 13 && vanta::IndexData(311) == 168;
    vanta::UnlockVertexData();
    if (!Check(sphere, "sphere: the top pole first, strips of ring pairs (0, 13) ... (155, 168)"))
        return 1;

    vanta::LockVertexDataForLimb(3, 0);
    bool box = VertexIs(0, -1, 2, -3, 0, 0, -1, 0, 0) && VertexIs(1, 1, 2, -3, 0, 0, -1, 1, 0) &&
               VertexIs(4, -1, 2, 3, 0, 0, 1, 1, 0) && VertexIs(23, -1, 2, 3, -1, 0, 0, 0, 0);
    for (int f = 0; f < 6; ++f) {
        const int expected[6] = {4 * f, 4 * f + 1, 4 * f + 2, 4 * f + 2, 4 * f + 3, 4 * f};
        for (int i = 0; i < 6; ++i)
            box = box && vanta::IndexData(6 * f + i) == expected[i];
    }
    vanta::UnlockVertexData();
    if (!Check(box, "box: faces of four vertices, triangles (4f, 4f+1, 4f+2), (4f+2, 4f+3, 4f)"))
        return 1;

    vanta::LockVertexDataForLimb(4, 0);
    const bool plane = VertexIs(0, -2, 1, 0, 0, 0, 1, 1, 0) && VertexIs(4, 2, -1, 0, 0, 0, 1, 0, 1);
    vanta::UnlockVertexData();
    if (!Check(plane && vanta::ObjectAngleY(4) == 180, "plane: the facing table, turned 180 about y"))
        return 1;

    vanta::LockVertexDataForLimb(5, 0);
    const bool triangle = VertexIs(2, 7, 8, 9, 0, 0, -1, 1, 1);
    vanta::UnlockVertexData();
    if (!Check(triangle, "triangle: the points given, normal (0, 0, -1)"))
        return 1;

    vanta::LockVertexDataForLimb(6, 0);
    const bool pyramid = VertexIs(8, 0, 2, 0, 0, 1, 0, 0, 0) &&
                         vanta::VertexDataDiffuse(8) == 0xFFFFFFFFu;
    vanta::UnlockVertexData();
    if (!Check(pyramid, "pyramid: the top face at the apex, in white"))
        return 1;

    vanta::LockVertexDataForLimb(7, 0);
    const bool cylinder = VertexIs(0, 0, 2, 2, 0, 0, 1, 1, 0) && VertexIs(1, 0, -2, 2, 0, 0, 1, 1, 1) &&
                          Near(vanta::VertexDataU(60), 0);
    vanta::UnlockVertexData();
    if (!Check(cylinder, "cylinder: pairs top then bottom, the seam at u = 0"))
        return 1;

    vanta::LockVertexDataForLimb(8, 0);
    const bool cone = Near(vanta::VertexDataPositionY(0), 2) && Near(vanta::VertexDataPositionY(22), -2) &&
                      vanta::IndexData(30) == 20 && vanta::IndexData(31) == 21 && vanta::IndexData(32) == 22;
    vanta::UnlockVertexData();
    if (!Check(cone, "cone: apex and base pairs, the last triangle (20, 21, 22)"))
        return 1;

    vanta::PositionObject(3, 1, 2, 3);
    vanta::RotateObject(3, 10, 20, 30);
    vanta::ScaleObject(3, 200, 100, 50);
    const bool placed = vanta::ObjectPositionX(3) == 1 && vanta::ObjectPositionZ(3) == 3 &&
                        vanta::ObjectAngleY(3) == 20 && Near(vanta::ObjectSizeX(3), 4) &&
                        Near(vanta::ObjectSizeY(3), 4) && Near(vanta::ObjectSizeZ(3), 3);
    if (!Check(placed, "box: position, angles and sizes (extent x scale) read back"))
        return 1;

    vanta::InstanceObject(10, 3);
    vanta::DeleteObject(3);
    if (!Check(vanta::ObjectExist(10) == 0 && slot == 0, "an instance goes with its source"))
        return 1;
    vanta::MakeObjectBox(0, 1, 1, 1);
    if (!Check(slot == 7006, "object 0 gives error 7006"))
        return 1;

    std::puts("shapes consumer: all checks passed");
    return 0;
}
