#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <optional>

#include "Services.h"
#include "TextEncoding.h"
#include "classful/Report.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quorvel {

class Form2;
class SubnetListView;
struct Refusal;

// The main window: the planner on the left, the tools on the right. Controls keep their
// window-designer names so the handlers read like the rules they implement; the handlers of
// each feature live in their own Form1*.cpp file.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(const Services& services, QWidget* parent = nullptr);
    ~Form1() override;

    // Client area at start, in twips, and the outer widths of the expanded and collapsed window.
    static constexpr int ClientWidthTwips = 12045;
    static constexpr int ClientHeightTwips = 8040;
    static constexpr int ExpandedOuterTwips = 12135;
    static constexpr int CollapsedOuterTwips = 7260;
    static constexpr int BorderTwips = ExpandedOuterTwips - ClientWidthTwips;

    // Outer width as the window designer counts it (client width plus the fixed border).
    int outerWidthTwips() const;

    // Placed at the centre of the screen with the current outer size, frame included.
    void centreOnScreen();
    // Shows the window already centred: placed before it is mapped, it never jumps once on the
    // screen; a frame added by the window manager afterwards centres it again.
    void showCentred();

signals:
    // Requests the application shell answers: the update check and the about window.
    void updateRequested();
    void aboutRequested();
    // The forum link label was clicked.
    void forumLinkClicked();
    // The planning window was asked for from the tools menu.
    void plannerRequested();
    // The address plan window was asked for from the tools menu: a new plan each time.
    void addressPlanRequested();
    // The main window was closed: the program ends with it, whatever else is open.
    void unloaded();

public slots:
    // Left half
    void Command1_Click(); // planner "计算"
    void Command2_Click(); // clear
    void Command3_Click(); // note "注!"
    void Command4_Click(); // copy
    void Command5_Click(); // save
    void saveAsChosen();   // save under a name the user picks
    // Right half
    void Command6_Click();  // update check
    void Command7_Click();  // reverse clear
    void Command8_Click();  // reverse "计算"
    void Command11_Click(); // number converter clear
    void Command12_Click(); // number converter "转换"
    void Option1_Click();   // number converter decimal mode
    void Option2_Click();   // number converter binary mode
    void Option3_Click();   // mask converter window
    void Label17_Click();   // forum link
    // Menus
    void expand();
    void collapse();

public:
    // Controls, by their designer names.
    QGroupBox* Frame1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel *Label6 = nullptr, *Label4 = nullptr;
    QLineEdit *Text6 = nullptr, *Text7 = nullptr;
    QGroupBox* Frame4 = nullptr;
    SubnetListView* Text12 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr,
           *Label5 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QLineEdit *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
    QFrame* Line1 = nullptr;

    QRadioButton* Option3 = nullptr;
    QPushButton* Command6 = nullptr;
    QGroupBox *Frame8 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr;
    QLabel *Label20 = nullptr, *Label19 = nullptr, *Label21 = nullptr;
    QLineEdit *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr;
    QLineEdit *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr;
    QPushButton *Command7 = nullptr, *Command8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QLabel* Label16 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QLineEdit *Text23 = nullptr, *Text21 = nullptr, *Text24 = nullptr, *Text22 = nullptr;
    QPushButton *Command11 = nullptr, *Command12 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel *Label15 = nullptr, *Label17 = nullptr;

    // Menus; their objectNames are file, view, about, save, saveas, copy, exit, open, close,
    // aboutt, update (member names differ only where the designer's name would hide a QWidget
    // method).
    QMenu *fileMenu = nullptr, *viewMenu = nullptr, *aboutMenu = nullptr;
    QAction *saveAction = nullptr, *saveAsAction = nullptr, *copyAction = nullptr,
            *exitAction = nullptr;
    QAction *openAction = nullptr, *closeAction = nullptr;
    QAction *abouttAction = nullptr, *updateAction = nullptr;
    QMenu* toolsMenu = nullptr;
    QAction* plannerAction = nullptr;
    QAction* addressPlanAction = nullptr;

    // The mask converter window while it is open.
    Form2* converterWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setOuterWidthTwips(int outerTwips);

    Services m_services;
    QPointer<Form2> m_form2;
    // Watches for the frame the window manager puts around the window after its first show.
    void frameWatchTick();
    static constexpr int kFrameChecks = 100; // two seconds
    QTimer m_frameWatch;
    int m_frameChecks = 0;

    // --- planner and reverse calculation (Form1Planner.cpp, Form1Reverse.cpp) ---
    // Shows a refusal in an error box, then empties the boxes it names and focuses its box.
    void refuse(const Refusal& refusal);

    // --- number converter (Form1NumberConverter.cpp) ---
    // Start-up state, set when the window loads.
    void loadNumberConverter();
    // Puts the focus on the input box of the mode just chosen.
    void focusNumberInput(QLineEdit* box);

    // --- results output (Form1Output.cpp) ---
public:
    // The encoding the results file is written in; the system's unless one is set here.
    void setResultsEncoding(TextEncoding encoding) { m_resultsEncoding = encoding; }

private:
    ReportFields reportFields() const;
    // Both saves: nothing without a plan, which is refused; else the report written to path,
    // a failure reported. True when the file was written.
    bool hasResultsToSave();
    bool writeResults(const QString& path);
    std::optional<TextEncoding> m_resultsEncoding;

    // --- input-box behaviour (Form1Input.cpp) ---
    void installInputBehaviour();
    // The count box's own change reaction: the hint beside it and the refusal of the count 0.
    void Text5_Change();
};

} // namespace quorvel
