// One QGuiApplication for the run, as the clipboard needs (not made when only
// listing the tests, which needs no platform).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing |= std::strcmp(argv[i], "--gtest_list_tests") == 0;
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QGuiApplication> app;
  if (!listing) app = std::make_unique<QGuiApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
