// Shrinks the picture given once and reports its own peak memory, for the shrink benchmark.
#include <QGuiApplication>

#include "bench/PeakMemory.h"
#include "shrink/JpegShrinker.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  QGuiApplication application(argc, argv);
  const auto shrunk = pictra::JpegShrinker().Shrink(argv[1], 40500).jpeg;
  return pictra::bench::ReportPeakAndExit(shrunk.has_value());
}
