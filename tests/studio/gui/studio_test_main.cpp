// The studio's GUI tests run inside one QApplication on the X server that tests/with-xvfb.sh started, in
// English.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/runtime.h"

int main(int argc, char** argv) {
  setenv("LANGUAGE", "en", 1);
  heartstage::platform::ChooseWindowSystem();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
