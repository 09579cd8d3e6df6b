// Writes the fuzz corpus that fuzz/corpus holds: card sets of 0, 1, 3 and 30 pictures as PICTRA
// writes them and damaged ones, settings files in the three encodings, JPEG files whole and cut,
// pictures to decode (turned, with a colour profile, grey, damaged) and EXIF blocks.
// Usage: fuzz_corpus FOLDER (the corpus folder, fuzz/corpus). The JPEG pictures come from Qt.

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "fuzz/CardInput.h"
#include "logset/CallSign.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "text/TextCodecs.h"

namespace {

namespace fs = std::filesystem;
using namespace pictra;

void Write(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps "\n" and "\r\n" as written on every system; the samples depend on their
  // exact bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// image as a JPEG file of quality 40.
std::string Encoded(const QImage& image, bool progressive = false, const char* comment = nullptr) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpg");
  writer.setQuality(40);
  writer.setProgressiveScanWrite(progressive);
  if (comment) writer.setText("Description", comment);
  writer.write(image);
  return buffer.data().toStdString();
}

// A small picture of width by height pixels, told apart by shade.
QImage Picture(int width, int height, int shade) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(shade, 255 - shade, (shade * 7) % 256));
  QPainter(&image).drawLine(0, 0, width - 1, height - 1);
  return image;
}

// A small square JPEG picture of side pixels, told apart by shade.
std::string Jpeg(int side, int shade, bool progressive = false, const char* comment = nullptr) {
  return Encoded(Picture(side, side, shade), progressive, comment);
}

// An EXIF block (from "Exif") whose first directory holds a tag of another kind, then the
// orientation tag of value, in either byte order.
std::string ExifBlock(bool bigEndian, int value) {
  auto number = [bigEndian](std::uint32_t n, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
      out += static_cast<char>((n >> (8 * (bigEndian ? bytes - 1 - i : i))) & 0xFF);
    }
    return out;
  };
  std::string tiff = std::string(bigEndian ? "MM" : "II") + number(42, 2) + number(8, 4);
  tiff += number(2, 2);
  tiff += number(0x010F, 2) + number(2, 2) + number(4, 4) + std::string("Cam\0", 4);
  tiff += number(0x0112, 2) + number(3, 2) + number(1, 4) + number(value, 2) + number(0, 2);
  tiff += number(0, 4);
  return std::string("Exif\0\0", 6) + tiff;
}

// The set PICTRA writes for n pictures.
fuzz::CardInput Set(int n) {
  fuzz::CardInput card;
  // The order has to match kLogFiles, because LayOut pairs contents and file names by index.
  card.logFiles = {ManagementRecord(n), PictureIndex(n),
                   PictureLog(n, Date{2015, 1, 2}, CallSignField("QQ7ZX"))};
  // With 30 pictures the shades run from 8 to 240 and so stay within the colour range.
  for (int i = 1; i <= n; ++i) card.photo.push_back({PictureName(i), Jpeg(8, i * 8)});
  return card;
}

std::string Utf16Le(const std::string& utf8) {
  // The result is dereferenced without a test, so utf8 must be valid.
  const auto text = DecodeUtf8(utf8);
  std::string bytes;
  // Low byte first: "[" becomes 5B 00. Only characters up to U+FFFF fit, as no surrogate pairs are
  // formed.
  for (char32_t c : *text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_corpus FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* target :
       {"card_check", "settings", "jpeg_check", "picture_decode", "exif_orientation"}) {
    fs::create_directories(root / target);
  }

  // Card sets.
  const fs::path cards = root / "card_check";
  for (int n : {0, 1, 3, 30})
    Write(cards / ("set-" + std::to_string(n)), fuzz::JoinCardInput(Set(n)));
  {
    auto card = Set(3);
    card.logFiles[0] = card.logFiles[0]->substr(0, 10);
    Write(cards / "short-management", fuzz::JoinCardInput(card));
  }
  {
    auto card = Set(3);
    (*card.logFiles[0])[17] = 5;
    (*card.logFiles[0])[19] = 6;
    Write(cards / "wrong-count", fuzz::JoinCardInput(card));
  }
  {
    auto card = Set(3);
    card.logFiles[2] = card.logFiles[2]->substr(0, 200);
    card.logFiles[1] = card.logFiles[1]->substr(0, 6);
    Write(cards / "cut-logs", fuzz::JoinCardInput(card));
  }
  {
    auto card = Set(3);
    (*card.logFiles[1])[5] = 0x7F;
    card.photo.erase(card.photo.begin() + 1);
    Write(cards / "wrong-offset-missing-picture", fuzz::JoinCardInput(card));
  }
  {
    auto card = Set(3);
    card.photo[0].bytes = card.photo[0].bytes.substr(0, card.photo[0].bytes.size() / 2);
    card.photo[1].bytes.clear();
    card.photo[2].name = "mt7hwq000003.JPG";
    card.photo.push_back({"old.jpg", Jpeg(8, 200)});
    card.photo.push_back({".MT7HWQ000004.jpg.pictra-tmp", "half"});
    card.photo.push_back({"folder/", ""});
    Write(cards / "damaged-pictures-and-leftovers", fuzz::JoinCardInput(card));
  }
  {
    auto card = Set(1);
    card.photo[0].bytes.resize(kMaxPictureBytes + 1, '\0');
    Write(cards / "too-large", fuzz::JoinCardInput(card));
  }
  {
    fuzz::CardInput card;
    card.photo.push_back({PictureName(1), Jpeg(8, 1)});
    Write(cards / "no-logs", fuzz::JoinCardInput(card));
  }
  {
    // As a radio that receives pictures writes its records: an addressee, another radio's id,
    // a call sign with "/", its own bytes 100-119; one record naming a picture by another name.
    auto card = Set(3);
    std::string& log = *card.logFiles[2];
    log.replace(4, 12, "     DK2XY  ");
    log.replace(16, 14, "        A1B2C3");
    log.replace(30, 10, "DL1ABC/P\xFF\xFF");
    log.replace(46, 18,
                std::string("\x26\x12\x24\x18\x05\x00", 6) +
                    std::string("\x26\x12\x24\x18\x05\x00", 6) +
                    std::string("\x26\x12\x24\x18\x05\x00", 6));
    log.replace(64, 18, "2026/12/24 18:05  ");
    log.replace(100, 20, std::string("PD90\0\1\2\3\4\5\6\7\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 20));
    log.replace(128 + 84, 16, "DL1ABC_0001.jpg\xFF");
    card.photo.push_back({"DL1ABC_0001.jpg", Jpeg(8, 99)});
    Write(cards / "received-from-other-stations", fuzz::JoinCardInput(card));
  }

  // Settings files in the three encodings the reader takes.
  const fs::path settings = root / "settings";
  Write(settings / "windows-1252",
        "[Call]\r\nCALL=D\xC4"
        "1\r\n[Optionen]\r\nVerkleinern=1\r\nKarte=/media/karte\r\n");
  Write(settings / "utf-8",
        "\xEF\xBB\xBF; äöü\r\n[Call]\r\nCALL=DÄ1\r\n[Optionen]\r\nKarte=\" /media/Kärtchen \"\r\n");
  Write(settings / "utf-16le",
        "\xFF\xFE" + Utf16Le("[Call]\r\nCALL=DL1ABC\r\n[Optionen]\r\nVerkleinern=0\r\nKarte=\r\n"));
  Write(settings / "utf-16le-odd", "\xFF\xFE" + Utf16Le("[Other]\r\nx=1\r\n") + "\x41");
  Write(settings / "lone-cr", "; x\r\n[Station]\r\nQTH=JO62\r");
  Write(settings / "lf-and-blanks", "  [ call ]  \n  Call  =  qq7zx  \n[Optionen]\nKarte=\"\"\n");
  Write(settings / "no-final-line-end", "[Other]\r\nCALL=NO\r\n[Call]\r\nCALL=\"DL1");
  Write(settings / "empty", "");

  // JPEG files.
  const fs::path jpegs = root / "jpeg_check";
  const std::string whole = Jpeg(8, 90);
  Write(jpegs / "whole", whole);
  Write(jpegs / "progressive", Jpeg(16, 30, true));
  Write(jpegs / "with-comment", Jpeg(8, 60, false, "PICTRA"));
  Write(jpegs / "cut", whole.substr(0, whole.size() / 2));
  Write(jpegs / "trailing-bytes", whole + "trailing");
  Write(jpegs / "no-frame", std::string("\xFF\xD8\xFF\xFE\x00\x08"
                                        "PICTRA"
                                        "\xFF\xD9",
                                        14));
  Write(jpegs / "start-only", std::string("\xFF\xD8", 2));

  // Pictures to decode: whole ones of each kind, then damaged ones.
  const fs::path decode = root / "picture_decode";
  const std::string larger = Encoded(Picture(64, 40, 120), true);
  Write(decode / "small", whole);
  Write(decode / "larger-progressive", larger);
  {
    // Qt's writer turns the pixels instead of writing an orientation tag: the block goes in here.
    const std::string plain = Encoded(Picture(40, 24, 30));
    const std::string block = ExifBlock(true, 6);
    const std::size_t length = block.size() + 2;
    Write(decode / "turned", plain.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) +
                                 static_cast<char>(length & 0xFF) + block + plain.substr(2));
  }
  {
    QImage profiled = Picture(16, 16, 200);
    profiled.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    Write(decode / "with-profile", Encoded(profiled));
  }
  Write(decode / "grey", Encoded(Picture(16, 16, 70).convertToFormat(QImage::Format_Grayscale8)));
  Write(decode / "cut", larger.substr(0, larger.size() / 2));
  Write(decode / "trailing-bytes", whole + "trailing");
  std::mt19937 random(7);
  for (int changes = 1; changes <= 4; ++changes) {
    std::string changed = whole;
    for (int i = 0; i < changes; ++i) {
      changed[random() % changed.size()] = static_cast<char>(random() & 0xFF);
    }
    Write(decode / ("changed-bytes-" + std::to_string(changes)), changed);
  }
  Write(decode / "no-jpeg", std::string(64, 'x'));

  // EXIF blocks: the orientation tag in either byte order, and blocks that end too soon.
  const fs::path exif = root / "exif_orientation";
  Write(exif / "big-endian-6", ExifBlock(true, 6));
  Write(exif / "little-endian-8", ExifBlock(false, 8));
  Write(exif / "little-endian-3", ExifBlock(false, 3));
  Write(exif / "value-out-of-range", ExifBlock(true, 9));
  Write(exif / "cut-in-the-directory", ExifBlock(true, 5).substr(0, 30));
  Write(exif / "header-only", std::string("Exif\0\0MM\0*", 10));
  Write(exif / "empty", "");
  return 0;
}
