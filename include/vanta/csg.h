// CSG compiler: solid boolean operations between object meshes. Results are closed surfaces
// (where both inputs are closed) that replace the first mesh, in the vertex format position,
// normal, one texture-coordinate pair; normals and coordinates come from the faces they were cut
// from. The second object or mesh is not changed.
#pragma once

namespace vanta {

// Object forms: every mesh of object a against every visible mesh of object b, each placed in
// the world. 1 when both objects exist, else 0 (7006 id out of range, 7008 no such object).
int CsgUnionObject(int a, int b);     // a becomes a ∪ b
int CsgSubtractObject(int a, int b);  // a becomes a − b, b's surface walling the hollow
int CsgClipObject(int a, int b);      // a loses its surface inside b; the cut stays open
int CsgCarveObject(int a, int b);     // a loses its triangles lying wholly in b's world box

// Mesh forms: the mesh open for vertex data (LockVertexData...) against table mesh `mesh`, both
// as stored (7001 id out of range, 7003 no such mesh); nothing without an open mesh.
void CsgUnionMesh(int mesh);
void CsgSubtractMesh(int mesh);
void CsgClipMesh(int mesh);

}  // namespace vanta
