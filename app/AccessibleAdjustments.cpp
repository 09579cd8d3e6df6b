#include "app/AccessibleAdjustments.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include "app/CardChoice.h"
#include "app/TFileListBox.h"

namespace pictra {

namespace {

// Qt's own interface of a control, with some of its texts or states adjusted. Qt's cache owns the
// interface wrapped, as it owns this one; both live as long as the control.
class AdjustedAccessible : public QAccessibleInterface {
 public:
  explicit AdjustedAccessible(QAccessibleInterface* own) : own_(own) {}

  bool isValid() const override { return own_->isValid(); }
  QObject* object() const override { return own_->object(); }
  QWindow* window() const override { return own_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return own_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return own_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return own_->parent(); }
  QAccessibleInterface* child(int index) const override { return own_->child(index); }
  int childCount() const override { return own_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return own_->indexOfChild(child);
  }
  QString text(QAccessible::Text t) const override { return own_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
  QRect rect() const override { return own_->rect(); }
  QAccessible::Role role() const override { return own_->role(); }
  QAccessible::State state() const override { return own_->state(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return own_->interface_cast(type);
  }

 protected:
  QAccessibleInterface* own_;
};

// The card list: named by its own name, the chosen card its value.
class CardListAccessible : public AdjustedAccessible {
 public:
  using AdjustedAccessible::AdjustedAccessible;

  QString text(QAccessible::Text t) const override {
    const auto* list = qobject_cast<const QComboBox*>(object());
    if (list == nullptr) return AdjustedAccessible::text(t);
    switch (t) {
      case QAccessible::Name:
        return list->accessibleName();
      case QAccessible::Value:
        return list->currentText();
      case QAccessible::Description: {
        // The chosen card's path, where its entry does not show it.
        const QString path = list->currentData(Qt::ToolTipRole).toString();
        QString description = list->accessibleDescription();
        if (!path.isEmpty() && !list->currentText().contains(path)) {
          description += (description.isEmpty() ? "" : ": ") + path;
        }
        return description;
      }
      default:
        return AdjustedAccessible::text(t);
    }
  }
};

// The picture list: its entries are marked several at a time.
class PictureListAccessible : public AdjustedAccessible {
 public:
  using AdjustedAccessible::AdjustedAccessible;

  QAccessible::State state() const override {
    QAccessible::State state = AdjustedAccessible::state();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(object())) {
      const auto mode = list->selectionMode();
      state.multiSelectable = mode == QAbstractItemView::MultiSelection ||
                              mode == QAbstractItemView::ExtendedSelection;
      state.extSelectable = mode == QAbstractItemView::ExtendedSelection;
    }
    return state;
  }
};

// A text that only shows: read-only, and so not editable.
class ShownTextAccessible : public AdjustedAccessible {
 public:
  using AdjustedAccessible::AdjustedAccessible;

  QAccessible::State state() const override {
    QAccessible::State state = AdjustedAccessible::state();
    if (state.readOnly) state.editable = false;
    return state;
  }
};

bool askingQt = false;  // Qt's own interface is being made, to be wrapped

QAccessibleInterface* Adjusted(const QString& className, QObject* object) {
  const bool cardList = className == QLatin1String(CardList::staticMetaObject.className());
  const bool pictureList = className == QLatin1String(TFileListBox::staticMetaObject.className());
  // The main window's texts, asked for as they are made, before they are set read-only.
  const auto* widget = qobject_cast<const QWidget*>(object);
  const bool shownText = (className == QLatin1String("QLineEdit") ||
                          className == QLatin1String("QPlainTextEdit")) &&
                         widget != nullptr && widget->window()->inherits("pictra::TForm1");
  if (askingQt || (!cardList && !pictureList && !shownText)) return nullptr;
  // Qt's own interface, from the factories below this one (which see the base classes).
  askingQt = true;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
  askingQt = false;
  if (own == nullptr) return nullptr;
  if (cardList) return new CardListAccessible(own);
  if (pictureList) return new PictureListAccessible(own);
  return new ShownTextAccessible(own);
}

}  // namespace

void InstallAccessibleAdjustments() {
  QAccessible::installFactory(Adjusted);
}

}  // namespace pictra
