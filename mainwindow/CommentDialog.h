// The archive's comment, shown and edited as plain text. The line under the text says what
// encoding the comment is written back in (the archive's code page or UTF-8).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace tarvil {

class CommentDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CommentDialog(QWidget* parent = nullptr);

  void Show(const QString& archiveName, const QString& comment, const QString& encodingNote);
  QString Comment() const;

  QPlainTextEdit* CommentEdit = nullptr;
  QLabel* EncodingLabel = nullptr;
};

}  // namespace tarvil
