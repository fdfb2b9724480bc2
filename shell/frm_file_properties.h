#pragma once
// File > Properties: the document's title, author, tempo, double time, notes and the
// reverberation option. The controls mirror the document while the window exists: filled when
// it is created, written back whenever it is destroyed (Done, the close box, a new document,
// shut-down).
#include <QDialog>
#include <QString>

class MainHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

class frmFileProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int TitleLimit = 30;
    static constexpr int AuthorLimit = 30;
    static constexpr int NotesLimit = 250;

    explicit frmFileProperties(QWidget* owner = nullptr);
    ~frmFileProperties() override;

    // Done: writes back, closes, redraws.
    void Command1_Click();

    QLabel* imgLogo;
    QGroupBox* Frame2;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit* txtTitle;
    QLineEdit* txtAuthor;
    QPlainTextEdit* txtNotes;
    QSlider* sldSpeed;
    QCheckBox* chkSpeedBoost;
    QCheckBox* chkReverb;
    QPushButton* Command1;

private:
    void LoadLanguage();
    void Fill();
    void WriteBack();
    void LimitLine(QLineEdit* box, int limit, QString* before, const QString& now);
    void LimitNotes();

    MainHost* host_;
    bool filling_ = false;
    bool writtenBack_ = false;
    // The document's own tempo is written back unless the user moved the slider, so merely
    // opening the window never changes a tempo the slider cannot show.
    bool speedMoved_ = false;
    int filledSpeed_ = 0;
    QString titleBefore_, authorBefore_, notesBefore_;
};
