#include "logset/LogLayouts.h"

#include <cstdio>

#include "logset/BigEndian.h"
#include "logset/PictureName.h"

namespace pictra {

namespace {

unsigned char Bcd(int value) {
  return static_cast<unsigned char>((value / 10) * 16 + value % 10);
}

void AppendFilled(std::string& out, std::size_t count, unsigned char byte) {
  out.append(count, static_cast<char>(byte));
}

}  // namespace

std::array<unsigned char, 6> BcdStamp(Date date, ClockTime time) {
  return {Bcd(date.year % 100), Bcd(date.month),  Bcd(date.day),
          Bcd(time.hour),       Bcd(time.minute), 0x00};
}

ClockTime NextMinute(ClockTime time) {
  if (++time.minute > 59) {
    time.minute = 0;
    if (++time.hour > 23) time.hour = 0;
  }
  return time;
}

std::string ManagementRecord(int n) {
  std::string out;
  AppendFilled(out, 16, 0xFF);
  AppendBigEndian(out, static_cast<std::uint32_t>(n), 2);
  AppendBigEndian(out, static_cast<std::uint32_t>(n + 1), 2);
  AppendFilled(out, 12, 0xFF);
  return out;
}

std::string PictureIndex(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += static_cast<char>(kPictureIndexFlag);
    AppendBigEndian(out, static_cast<std::uint32_t>(i * kPictureLogRecordSize), 3);
  }
  return out;
}

std::string PictureLogRecord(int number, Date date, ClockTime time,
                             const CallSignFieldBytes& callSignField) {
  std::string out;
  AppendFilled(out, 4, 0x00);
  out += "     ALL    ";
  out += "         ";
  out += kRadioId;
  out.append(callSignField.begin(), callSignField.end());
  out += "      ";
  auto stamp = BcdStamp(date, time);
  for (int copy = 0; copy < 3; ++copy) out.append(stamp.begin(), stamp.end());
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d  ", date.year, date.month, date.day,
                time.hour, time.minute);
  out += text;
  out += {'\x2A', '\xD7'};
  out += PictureName(number);
  AppendFilled(out, 20, 0xFF);
  out += "0       ";
  return out;
}

std::string PictureLog(int n, Date date, const CallSignFieldBytes& callSignField) {
  std::string out;
  ClockTime time{0, 0};
  for (int number = 1; number <= n; ++number) {
    time = NextMinute(time);
    out += PictureLogRecord(number, date, time, callSignField);
  }
  return out;
}

}  // namespace pictra
