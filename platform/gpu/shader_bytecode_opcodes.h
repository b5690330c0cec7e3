// What the token format says of each opcode: its assembly name, the operands it takes and the
// shader versions that have it (used by the bytecode reader).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gpu/shader_bytecode.h"

namespace vanta::gpu {

// How an instruction's operand tokens are laid out.
enum class OperandLayout : std::uint8_t {
  Plain,        // an optional destination, then sources
  Declaration,  // dcl: a usage token, then the destination
  Literal4,     // def, defi: the destination, then four values
  Literal1,     // defb: the destination, then one value
};

struct OperandShape {
  OperandLayout layout = OperandLayout::Plain;
  bool destination = false;
  int sources = 0;
};

// The operands `opcode` takes in `program`'s stage and version; nothing when the opcode is
// unknown there.
std::optional<OperandShape> ShapeOf(std::uint16_t opcode, const ShaderProgram& program);

}  // namespace vanta::gpu
