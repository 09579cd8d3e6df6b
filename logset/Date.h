#pragma once

namespace pictra {

struct Date {
  int year;   // four digits
  int month;  // 1..12
  int day;    // 1..31
};

struct ClockTime {
  int hour;    // 0..23
  int minute;  // 0..59
};

}  // namespace pictra
