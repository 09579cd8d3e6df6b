/*
 * Runs a modal folder dialog and turns the chosen directory from Qt's string into a filesystem
 * path by way of UTF-8.
 */
#include "app/FolderChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include "disk/DiskFiles.h"

namespace pictra {

std::optional<std::filesystem::path> ChoosePictureFolder(QWidget* parent) {
  QFileDialog dialog(
      parent,
      QCoreApplication::translate("pictra::FolderChoice", "Bildverzeichnis für PICTRA wählen"),
      QDir::homePath());
  dialog.setObjectName("FolderDialog");
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // An accepted dialog with no selection counts as a cancel, so front() below has an entry.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromUtf8(dialog.selectedFiles().front().toStdString());
}

}  // namespace pictra
