// Vectors and matrices: 2-, 3- and 4-vectors and 4 x 4 matrices held by number, all numbers in
// one space (creating a value of any kind replaces whatever the number held).
//
// Matrices use row vectors: a point is transformed as v * M and the translation sits in the
// fourth row; A * B applies A first. Angles are in radians. "result" arguments are written,
// the others read, and a result may be one of the other arguments. A failing command stores
// 7801 (a vector is missing, or a number holds another kind) or 7802 (a matrix of a matrix
// command is missing) in the error slot, shows "<command> - <operand> does not exist" for a
// missing operand, writes nothing and returns 0.
#pragma once

namespace vanta {

// Lifetime
int CreateVector2(int id);  // a zero 2-vector under id; 1, or 0 when memory runs out
int CreateVector3(int id);  // a zero 3-vector under id; 1, or 0 when memory runs out
int CreateVector4(int id);  // a zero 4-vector under id; 1, or 0 when memory runs out
int CreateMatrix4(int id);  // a zero matrix under id; 1, or 0 when memory runs out
int DeleteVector2(int id);  // removes whatever id holds; 1
int DeleteVector3(int id);  // removes whatever id holds; 1
int DeleteVector4(int id);  // removes whatever id holds; 1
int DeleteMatrix4(int id);  // removes whatever id holds; 1
int VectorExists(int id);   // 1 when id holds a vector or matrix of any kind

// 2-vectors
void SetVector2(int id, float x, float y);                    // stores the components
void CopyVector2(int destination, int source);                // destination = source
void AddVector2(int result, int a, int b);                    // result = a + b
void SubtractVector2(int result, int a, int b);               // result = a - b
void MultiplyVector2(int id, float s);                        // id = id * s
void DivideVector2(int id, float s);                          // id = id * (1 / s); s = 0 gives inf
int IsEqualVector2(int a, int b);                             // 1 when every component is equal
int IsNotEqualVector2(int a, int b);                          // 1 when any component differs
float GetXVector2(int id);                                    // the x component
float GetYVector2(int id);                                    // the y component
void GetBaryCentricCoordinatesVector2(int result, int a, int b, int c, float f, float g);  // a + f (b - a) + g (c - a)
void CatmullRomVector2(int result, int a, int b, int c, int d, float s);  // spline through a..d, b to c
void HermiteVector2(int result, int a, int b, int c, int d, float s);  // position a, tangent b to position c, tangent d
void LinearInterpolationVector2(int result, int a, int b, float s);  // a + s (b - a)
void MaximizeVector2(int result, int a, int b);               // larger of each component
void MinimizeVector2(int result, int a, int b);               // smaller of each component
void NormalizeVector2(int result, int source);                // unit length (zero stays zero)
void ScaleVector2(int result, int source, float s);           // source * s
float GetLengthVector2(int id);                               // length
float GetLengthSquaredVector2(int id);                        // squared length
float DotProductVector2(int a, int b);                        // a . b
float GetCCWVector2(int a, int b);                            // a.x b.y - a.y b.x
void TransformVectorCoordinates2(int result, int source, int matrix);  // (x, y, 0, 1) * M / w

// 3-vectors
void SetVector3(int id, float x, float y, float z);           // stores the components
void CopyVector3(int destination, int source);                // destination = source
void AddVector3(int result, int a, int b);                    // result = a + b
void SubtractVector3(int result, int a, int b);               // result = a - b
void MultiplyVector3(int id, float s);                        // id = id * s
void DivideVector3(int id, float s);                          // id = id * (1 / s); s = 0 gives inf
int IsEqualVector3(int a, int b);                             // 1 when every component is equal
int IsNotEqualVector3(int a, int b);                          // 1 when any component differs
float GetXVector3(int id);                                    // the x component
float GetYVector3(int id);                                    // the y component
float GetZVector3(int id);                                    // the z component
void GetBaryCentricCoordinatesVector3(int result, int a, int b, int c, float f, float g);  // a + f (b - a) + g (c - a)
void CatmullRomVector3(int result, int a, int b, int c, int d, float s);  // spline through a..d, b to c
void HermiteVector3(int result, int a, int b, int c, int d, float s);  // position a, tangent b to position c, tangent d
void LinearInterpolationVector3(int result, int a, int b, float s);  // a + s (b - a)
void MaximizeVector3(int result, int a, int b);               // larger of each component
void MinimizeVector3(int result, int a, int b);               // smaller of each component
void NormalizeVector3(int result, int source);                // unit length (zero stays zero)
void ScaleVector3(int result, int source, float s);           // source * s
float GetLengthVector3(int id);                               // length
float GetLengthSquaredVector3(int id);                        // squared length
float DotProductVector3(int a, int b);                        // a . b
void CrossProductVector3(int result, int a, int b);           // a x b
void TransformVectorCoordinates3(int result, int source, int matrix);  // (x, y, z, 1) * M / w
void TransformVectorNormalCoordinates3(int result, int source, int matrix);  // (x, y, z, 0) * M
// Where source appears on the screen: x, y in pixels of the device's viewport, z its depth.
void ProjectVector3(int result, int source, int projection, int view, int world);

// 4-vectors
void SetVector4(int id, float x, float y, float z, float w);  // stores the components
void CopyVector4(int destination, int source);                // destination = source
void AddVector4(int result, int a, int b);                    // result = a + b
void SubtractVector4(int result, int a, int b);               // result = a - b
void MultiplyVector4(int id, float s);                        // id = id * s
void DivideVector4(int id, float s);                          // id = id * (1 / s); s = 0 gives inf
int IsEqualVector4(int a, int b);                             // 1 when every component is equal
int IsNotEqualVector4(int a, int b);                          // 1 when any component differs
float GetXVector4(int id);                                    // the x component
float GetYVector4(int id);                                    // the y component
float GetZVector4(int id);                                    // the z component
float GetWVector4(int id);                                    // the w component
void GetBaryCentricCoordinatesVector4(int result, int a, int b, int c, float f, float g);  // a + f (b - a) + g (c - a)
void CatmullRomVector4(int result, int a, int b, int c, int d, float s);  // spline through a..d, b to c
void HermiteVector4(int result, int a, int b, int c, int d, float s);  // position a, tangent b to position c, tangent d
void LinearInterpolationVector4(int result, int a, int b, float s);  // a + s (b - a)
void MaximizeVector4(int result, int a, int b);               // larger of each component
void MinimizeVector4(int result, int a, int b);               // smaller of each component
void NormalizeVector4(int result, int source);                // unit length (zero stays zero)
void ScaleVector4(int result, int source, float s);           // source * s
float GetLengthVector4(int id);                               // length
float GetLengthSquaredVector4(int id);                        // squared length
void TransformVectorCoordinates4(int result, int source, int matrix);  // (x, y, z, w) * M

// Matrices
void CopyMatrix(int source, int destination);                 // destination = source (note the order)
void AddMatrix(int result, int a, int b);                     // element by element a + b
void SubtractMatrix(int result, int a, int b);                // element by element a - b
void MultiplyMatrix(int result, int a, int b);                // a * b (a applied first)
void MultiplyMatrix(int id, float s);                         // every element * s
void DivideMatrix(int id, float s);                           // every element * (1 / s)
int IsEqualMatrix(int a, int b);                              // 1 when all 16 elements have equal bits
int IsNotEqualMatrix(int a, int b);                           // 1 when any element's bits differ
void SetIdentityMatrix(int id);                               // the identity
int IsIdentityMatrix(int id);                                 // 1 when id equals the identity (-0 = 0)
float InverseMatrix(int result, int source);                  // determinant; result = inverse unless it is 0
void TransposeMatrix(int result, int source);                 // rows become columns
void BuildLookAtLHMatrix(int result, int eye, int at, int up);  // left-handed view (3-vectors)
void BuildLookAtRHMatrix(int result, int eye, int at, int up);  // right-handed view (3-vectors)
void BuildOrthoLHMatrix(int id, float width, float height, float zNear, float zFar);  // LH ortho
void BuildOrthoRHMatrix(int id, float width, float height, float zNear, float zFar);  // RH ortho
void BuildPerspectiveLHMatrix(int id, float width, float height, float zNear, float zFar);  // LH perspective, near-plane size
void BuildPerspectiveRHMatrix(int id, float width, float height, float zNear, float zFar);  // RH perspective, near-plane size
void BuildPerspectiveFovLHMatrix(int id, float fovY, float aspect, float zNear, float zFar);  // LH perspective, vertical view angle
void BuildPerspectiveFovRHMatrix(int id, float fovY, float aspect, float zNear, float zFar);  // RH perspective, vertical view angle
void BuildReflectionMatrix(int id, float a, float b, float c, float d);  // mirror in a plane
void BuildRotationAxisMatrix(int id, int axis, float angle);  // rotation about a 3-vector axis
void RotateXMatrix(int id, float angle);                      // rotation about X (replaces id)
void RotateYMatrix(int id, float angle);                      // rotation about Y (replaces id)
void RotateZMatrix(int id, float angle);                      // rotation about Z (replaces id)
void RotateYawPitchRollMatrix(int id, float yaw, float pitch, float roll);  // roll, pitch, yaw
void ScaleMatrix(int id, float x, float y, float z);          // scaling
void TranslateMatrix(int id, float x, float y, float z);      // translation
void GetWorldMatrix(int id);                                  // the identity
void GetViewMatrix(int id);                                   // the current camera's view, or identity
void GetProjectionMatrix(int id);                             // the current camera's projection, or identity

}  // namespace vanta
