// Operand checking and failure reports.
#include "engine/vectors/operands.h"

#include <string>

#include "engine/vectors/module.h"
#include "vanta/core.h"

namespace vanta::vectors {

void ReportFailure(int error, const char* message) {
  if (!ErrorsEnabled()) return;
  RaiseError(error);
  ShowRuntimeError(message);
}

bool Resolve(const char* command, Family family, std::span<const OperandCheck> operands,
             Value** values) {
  for (const OperandCheck& operand : operands) {
    const Value* value = store::Find(operand.id);
    if (value && KindOfValue(*value) != operand.kind) {
      if (ErrorsEnabled()) RaiseError(VectorError);
      return false;
    }
  }
  for (std::size_t i = 0; i < operands.size(); ++i) {
    values[i] = store::Find(operands[i].id);
    if (values[i]) continue;
    const bool matrixOfMatrixCommand = operands[i].kind == Kind::Matrix && family == Family::Matrix;
    ReportFailure(matrixOfMatrixCommand ? MatrixError : VectorError,
                  (std::string(command) + " - " + operands[i].word + " does not exist").c_str());
    return false;
  }
  return true;
}

}  // namespace vanta::vectors
