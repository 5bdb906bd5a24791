// heartstage: a full-screen declaration of love, read from the folder Default beside the program file, or
// from the show folder given as the one argument (`heartstage "my show"`).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/runtime.h"
#include "show/assets.h"
#include "show/lifecycle.h"
#include "stage/main_window.h"

namespace {

class HeartstageRuntime : public heartstage::platform::QtRuntime {
 public:
  bool OpenMainWindow() override { return heartstage::stage::OpenMainWindow(); }
};

// The exit status for a command line the program cannot use (EX_USAGE).
constexpr int kUsageError = 64;

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "heartstage: give at most one show folder to play\n");
    return kUsageError;
  }
  if (argc == 2) {
    // Never start a show from elsewhere when the folder asked for is not there: the person would watch
    // another show than the one they meant.
    std::error_code error;
    if (!std::filesystem::is_directory(argv[1], error)) {
      std::fprintf(stderr, "heartstage: %s is not a show folder\n", argv[1]);
      return kUsageError;
    }
    // Taken before the run time moves the current directory to the program's own.
    heartstage::UseShowFolder(argv[1]);
  }
  static HeartstageRuntime runtime;
  heartstage::InstallRuntime(&runtime);
  heartstage::StartShow();
}
