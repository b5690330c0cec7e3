// The mesh table: free-standing meshes by number (1 ... 22000000) that objects and limbs are made
// from, and the vertex-data editor's writes (its lock and reads are in object.h). Errors: 7001
// mesh number out of range, 7003 no such mesh or a mesh file that cannot be read.
#pragma once

#include <cstdint>

namespace vanta {

// Meshes.
void LoadMesh(const char* fileName, int meshId);  // an X file's meshes as one mesh
// The mesh as an X text file (positions, faces, normals, coordinate set 0, vertex colours);
// 7003 when the file cannot be written.
void SaveMesh(const char* fileName, int meshId);
void DeleteMesh(int meshId);
int MeshExist(int meshId);  // 1 when the table holds that mesh
// Every mesh of the object as one mesh, placed by its limbs and the object's scale and rotation.
void MakeMeshFromObject(int meshId, int objectId);
void ConvertMeshToVertexData(int meshId);  // every triangle's corners as vertices of their own
// The source simplified to at most `vertexCount` vertices (or the fewest it can keep), with
// normals made when it has none, into the target slot (which may be the source's).
void ReduceMesh(int sourceId, int vertexCount, int targetId);

// Writing the locked mesh (LockVertexDataForLimb / LockVertexDataForMesh); a write outside the
// mesh, or of a part its vertex format lacks, does nothing. UnlockVertexData hands the changes
// to the renderer.
void SetVertexDataPosition(int v, float x, float y, float z);
void SetVertexDataNormals(int v, float x, float y, float z);
void SetVertexDataDiffuse(int v, std::uint32_t argb);
void SetVertexDataSize(int v, float size);  // point size
void SetVertexDataUV(int v, float u, float tv);  // coordinate set 0
void SetVertexDataUV(int v, int set, float u, float tv);  // sets 0 ... 7 the format has
// Index i (0 ... index count - 1) names vertex `value`, which must be one of the mesh's; every
// bit is kept (a 16-bit index list widens to 32 bits when the value needs it).
void SetIndexData(int i, int value);
void AddMeshToVertexData(int meshId);  // the table mesh's vertices and faces appended
// Removes vertices firstVertex ... endVertex - 1 and indices firstIndex ... endIndex - 1; indices
// past the removed vertices move down with them.
void DeleteMeshFromVertexData(int firstVertex, int endVertex, int firstIndex, int endIndex);

}  // namespace vanta
