// The one program-wide state.
#include "flow/program.h"

namespace tavimo {

ProgramState Program;

void ResetProgram() { Program = ProgramState{}; }

}  // namespace tavimo
