// Shader effects and shader files for 3D objects. An effect (ids 1 ... 65535) is an effect file:
// HLSL with parameters, samplers and techniques of passes. Drawn objects set its parameters
// that carry known semantics (WORLD, VIEW, PROJECTION, WORLDVIEWPROJECTION, their inverses and
// transposes, light 0's direction and position, the camera position, TIME ...) before every
// draw; the program sets the others by name. Shader files (ids 0 ... 30) are vs_1_1 ... ps_3_0
// assembly attached to objects directly.
//
// Errors: 105 file missing, 7703 the effect or shader cannot be made (its lines go to the
// error list), 7707 assembly failed, 7701 shader id outside 0 ... 30, 7708 no shader in that
// slot, 7721 effect id outside 1 ... 65535, 7722 no such effect, 7723 effect id in use; object,
// limb and vector errors as their modules give them. A failing command changes nothing.
#pragma once

namespace vanta {

// Effects.
void LoadEffect(const char* file, int id, int loadTextures);  // textures named by annotations too when loadTextures is 1
void DeleteEffect(int id);  // objects drawing with it go back to the fixed-function stages
int EffectExist(int id);    // 1 when effect id is loaded
void SetObjectEffect(int objectId, int effectId);  // every limb drawn with the effect; effectId 0 detaches
void SetLimbEffect(int objectId, int limb, int effectId);  // one limb; effectId 0 detaches
void SetEffectTechnique(int id, const char* name);  // the technique of that name, when there is one
void SetEffectConstantBoolean(int id, const char* name, int value);  // the parameter stops being automatic
void SetEffectConstantInteger(int id, const char* name, int value);
void SetEffectConstantFloat(int id, const char* name, float value);
void SetEffectConstantVector(int id, const char* name, int vectorId);  // four floats of a stored vector
void SetEffectConstantMatrix(int id, const char* name, int matrixId);  // a stored matrix, row by row
void SetEffectTransposeOn(int id);   // automatic matrices are given transposed
void SetEffectTransposeOff(int id);
// Result list: each parameter's name ("<noname>" without one), values[0] its class, values[1]
// its type (published codes), values[2] 1 when the engine sets it.
void PerformChecklistForEffectValues(int id);
// Result list: the lines of the last failed load into id, "(line,column): error: message".
void ListEffectErrors(int id);

// Shader files.
void LoadVertexShader(const char* file, int id);  // assembly text, vs_1_1 ... vs_3_0
void LoadPixelShader(const char* file, int id);   // assembly text, ps_1_1 ... ps_3_0
void DeleteVertexShader(int id);                  // objects using it go back to fixed function
void DeletePixelShader(int id);
void SetObjectVertexShader(int objectId, int id);  // every limb drawn with the shader
void SetObjectPixelShader(int objectId, int id);
void SetObjectVertexShaderOff(int objectId);  // back to the fixed-function stages
void SetObjectPixelShaderOff(int objectId);

}  // namespace vanta
