// The importers decode and write pictures through Qt and measure them as the checker does: one Qt
// application, off screen, for the whole run.
#include <gtest/gtest.h>

#include "platform/inspection.h"

int main(int argc, char** argv) {
  const heartstage::platform::InspectionSession session;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
