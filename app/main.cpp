// torvane-ptz: the station executable.
#include "app/station_main.h"

int main(int argc, char** argv) { return app::StationMain(argc, argv, nullptr); }
