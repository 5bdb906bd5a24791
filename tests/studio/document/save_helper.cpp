// Saves the large show of kill_fixture.h over the show folder argv[2], from the sample show argv[1]; says
// "begun" when the save starts, "saved" when it has ended. The test kills it in between. With a third
// argument "file-by-file" it saves as on a drive that cannot swap two folders.
#include <cstdio>
#include <cstring>

#include "kill_fixture.h"
#include "studio/document/show_writer.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  if (argc == 4) {
    if (std::strcmp(argv[3], "file-by-file") != 0) return 2;
    heartstage::studio::internal::PretendFoldersCannotBeSwapped(true);
  }
  const auto document = heartstage::studio::testing::LargeShow(argv[1]);
  std::printf("begun\n");
  std::fflush(stdout);
  const auto result = heartstage::studio::SaveShow(document, argv[2]);
  std::printf(result.saved ? "saved\n" : "failed\n");
  return result.saved ? 0 : 1;
}
