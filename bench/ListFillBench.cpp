// Filling the picture list from a directory of N .jpg files among N files of other extensions,
// against the C floor: readdir and qsort(strcasecmp) of the same names.

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/TFileListBox.h"
#include "bench/Scenarios.h"
#include "tests/TempDir.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

// Creates the directory for n on the first call and returns the same one later, so both benchmarks
// of a size read identical files. They call it before their timed loops. The map holds pointers,
// so a reference stays valid when other sizes are added.
const testing::TempDir& DirectoryOf(int n) {
  static std::map<int, std::unique_ptr<testing::TempDir>> directories;
  auto& directory = directories[n];
  if (!directory) {
    directory = std::make_unique<testing::TempDir>();
    const char* others[] = {".png", ".txt", ".jpeg", ".ini"};
    for (int i = 0; i < n; ++i) {
      // The product scatters the names so that creation order is not sorted order, and the
      // trailing i keeps them distinct where remainders repeat. With n = 100, i = 1 gives 7919 %
      // 100 = 19, so Bild_19_1.jpg and Bild_19_1.txt. A 32-bit int holds the product up to i =
      // 271181.
      const std::string stem = "Bild_" + std::to_string((i * 7919) % n) + "_" + std::to_string(i);
      std::ofstream(directory->path() / (stem + (i % 3 == 0 ? ".JPG" : ".jpg")));
      std::ofstream(directory->path() / (stem + others[i % 4]));
    }
  }
  return *directory;
}

int CompareIgnoringCase(const void* a, const void* b) {
  return strcasecmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

// The length test keeps the pointer from starting before the string. A .jpeg name fails, because
// its last four characters lack the dot.
bool EndsInJpg(const char* name) {
  const std::size_t length = std::strlen(name);
  return length >= 4 && strcasecmp(name + length - 4, ".jpg") == 0;
}

void ListFill(benchmark::State& state, int n) {
  const fs::path directory = DirectoryOf(n).path();
  for (auto _ : state) {
    // Built and destroyed inside the loop, so that an iteration pays for a complete fill, as the
    // baseline does.
    TFileListBox list;
    list.SetMask("*.jpg");
    list.SetDirectory(directory);
    if (list.Count() != n) state.SkipWithError("wrong count");
  }
}

// The floor: what a plain C program does for the same list, readdir and qsort(strcasecmp).
void ListFillBaseline(benchmark::State& state, int n) {
  const fs::path directory = DirectoryOf(n).path();
  for (auto _ : state) {
    std::vector<char*> names;
    DIR* stream = opendir(directory.c_str());
    while (const dirent* entry = readdir(stream)) {
      if (entry->d_type == DT_REG && entry->d_name[0] != '.' && EndsInJpg(entry->d_name)) {
        // Copied because a later readdir may overwrite the entry. Freeing the copies is part of
        // the measured time too.
        names.push_back(strdup(entry->d_name));
      }
    }
    closedir(stream);
    std::qsort(names.data(), names.size(), sizeof(char*), CompareIgnoringCase);
    if (static_cast<int>(names.size()) != n) state.SkipWithError("wrong count");
    for (char* name : names) std::free(name);
  }
}

std::string Name(const char* what, int n) {
  return std::string(what) + "/" + std::to_string(n);
}

}  // namespace

std::vector<int> ListSizes(bool quick) {
  return quick ? std::vector<int>{100, 1000} : std::vector<int>{1000, 10000, 100000};
}

void RegisterListFill(const std::vector<int>& sizes) {
  for (int n : sizes) {
    benchmark::RegisterBenchmark(Name("ListFill", n).c_str(), ListFill, n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(Name("ListFillBaseline", n).c_str(), ListFillBaseline, n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

void ReportListFill(const RecordingReporter& results, const std::vector<int>& sizes) {
  for (int n : sizes) {
    PrintRatio("Filling the picture list, N = " + std::to_string(n),
               results.Nanoseconds(Name("ListFill", n)),
               results.Nanoseconds(Name("ListFillBaseline", n)), 1.5);
  }
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    const double small = sizes[i - 1], large = sizes[i];
    // Sizes must be above 1, since log(1) = 0 would be a divisor. From 1000 to 10000 this is 10 *
    // 4/3 = 13.33, and the 20% margin below lets growth up to 16.0 pass.
    const double nLogN = large * std::log(large) / (small * std::log(small));
    // The growth against N log N, from the medians.
    const Spread smaller = SpreadOf(results.Nanoseconds(Name("ListFill", sizes[i - 1])));
    const Spread larger = SpreadOf(results.Nanoseconds(Name("ListFill", sizes[i])));
    const std::string what = "Picture list growth, N = " + std::to_string(sizes[i - 1]) + " to " +
                             std::to_string(sizes[i]);
    // A benchmark that was filtered out or failed has no times, and its zero median must not
    // become the divisor.
    if (smaller.count == 0 || larger.count == 0) {
      std::printf("%-52s not run\n", what.c_str());
      continue;
    }
    const double growth = larger.median / smaller.median;
    std::printf("%-52s %7.2f x (N log N: %.2f x) %s\n", what.c_str(), growth, nLogN,
                growth <= nLogN * 1.2 ? "ok" : "MISSED");
  }
}

}  // namespace pictra::bench
