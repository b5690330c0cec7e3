// Creating and deleting values, and the existence test.
#include <new>

#include "engine/vectors/operands.h"
#include "engine/vectors/store.h"
#include "vanta/vectors.h"

namespace vanta {

namespace {

int Create(std::int32_t id, vectors::Kind kind) {
  try {
    vectors::store::Create(id, kind);
    return 1;
  } catch (const std::bad_alloc&) {
    const bool matrix = kind == vectors::Kind::Matrix;
    vectors::ReportFailure(matrix ? vectors::MatrixError : vectors::VectorError,
                           matrix ? "Failed to create matrix" : "Failed to create vector");
    return 0;
  }
}

int Delete(std::int32_t id) {
  vectors::store::Delete(id);
  return 1;
}

}  // namespace

int CreateVector2(int id) { return Create(id, vectors::Kind::Vector2); }
int CreateVector3(int id) { return Create(id, vectors::Kind::Vector3); }
int CreateVector4(int id) { return Create(id, vectors::Kind::Vector4); }
int CreateMatrix4(int id) { return Create(id, vectors::Kind::Matrix); }

// The id holds one value of some kind, so every delete removes whatever is there.
int DeleteVector2(int id) { return Delete(id); }
int DeleteVector3(int id) { return Delete(id); }
int DeleteVector4(int id) { return Delete(id); }
int DeleteMatrix4(int id) { return Delete(id); }

int VectorExists(int id) { return vectors::store::Find(id) ? 1 : 0; }

}  // namespace vanta
