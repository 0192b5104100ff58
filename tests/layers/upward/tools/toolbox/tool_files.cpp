// A tool that tests for the platform where CMake chooses a platform half.
#include "common/file_replacement.h"

#ifdef _WIN32
#include "common/windows/system_text.h"
#endif
