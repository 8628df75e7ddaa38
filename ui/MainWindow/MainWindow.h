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

class MaskConverterWindow;
class SubnetListView;
struct Refusal;

// The main window: the planner on the left, the tools on the right; the handlers of each
// feature live in their own MainWindow*.cpp file. Members are named for what they hold, while
// every control keeps its original name (Text1, Command1, Label17, ...; the window itself is
// "Form1") as its Qt objectName: the behaviour tables (key filters, focus moves) and the tests
// address the controls by those names, given beside each member below.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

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
    void onComputeClicked(); // planner "计算"
    void onClearClicked();   // clear
    void onNoteClicked();    // note "注!"
    void onCopyClicked();    // copy
    void onSaveClicked();    // save
    void onSaveAsChosen();   // save under a name the user picks
    // Right half
    void onUpdateClicked();         // update check
    void onReverseClearClicked();   // reverse clear
    void onReverseComputeClicked(); // reverse "计算"
    void onNumberClearClicked();    // number converter clear
    void onConvertClicked();        // number converter "转换"
    void onDecimalChosen();         // number converter decimal mode
    void onBinaryChosen();          // number converter binary mode
    void onMaskConverterChosen();   // mask converter window
    void onForumLinkClicked();      // forum link
    // Menus
    void expand();
    void collapse();

public:
    // Controls, with their objectNames. Left half: the classful planner.
    QGroupBox* plannerFrame = nullptr;        // Frame1
    QLineEdit* firstOctetEdit = nullptr;      // Text1
    QLineEdit* secondOctetEdit = nullptr;     // Text2
    QLineEdit* thirdOctetEdit = nullptr;      // Text3
    QLineEdit* fourthOctetEdit = nullptr;     // Text4, locked at 0
    QLabel* subnetCountLabel = nullptr;       // Label9
    QLineEdit* subnetCountEdit = nullptr;     // Text5
    QLabel* enterCountHint = nullptr;         // Label10 "←请输入！"
    QPushButton* computeButton = nullptr;     // Command1
    QPushButton* clearButton = nullptr;       // Command2
    QGroupBox* maskFrame = nullptr;           // Frame2
    QLabel* maskLabel = nullptr;              // Label6
    QLineEdit* maskEdit = nullptr;            // Text6
    QLabel* maskHostsLabel = nullptr;         // Label4
    QLineEdit* maskHostsEdit = nullptr;       // Text7
    QGroupBox* subnetsFrame = nullptr;        // Frame4
    SubnetListView* subnetList = nullptr;     // Text12
    QLabel* subnetInfoLabel = nullptr;        // Label1
    QLabel* networkLabel = nullptr;           // Label2, the network's address
    QLabel* isLabel = nullptr;                // Label3 "是"
    QLabel* classLetterLabel = nullptr;       // Label7
    QLabel* classSuffixLabel = nullptr;       // Label5 "类IP地址"
    QLabel* youAskedLabel = nullptr;          // Label22 "您要划分"
    QLabel* countAskedLabel = nullptr;        // Label23
    QLabel* subnetsWordLabel = nullptr;       // Label24 "个子网"
    QLabel* subnetBitsLabel = nullptr;        // Label11
    QLineEdit* subnetBitsEdit = nullptr;      // Text8
    QLabel* realSubnetCountLabel = nullptr;   // Label12
    QLineEdit* realSubnetCountEdit = nullptr; // Text9
    QPushButton* noteButton = nullptr;        // Command3 "注!"
    QLabel* hostBitsLabel = nullptr;          // Label13
    QLineEdit* hostBitsEdit = nullptr;        // Text10
    QLabel* hostsPerSubnetLabel = nullptr;    // Label14
    QLineEdit* hostsPerSubnetEdit = nullptr;  // Text11
    QPushButton* copyButton = nullptr;        // Command4
    QPushButton* saveButton = nullptr;        // Command5
    QFrame* halvesDivider = nullptr;          // Line1

    // Right half: the tools.
    QRadioButton* maskConverterOption = nullptr; // Option3
    QPushButton* updateButton = nullptr;         // Command6
    QGroupBox* reverseFrame = nullptr;           // Frame8, the reverse calculation
    QLabel* reverseTipLabel = nullptr;           // Label20
    QLabel* reverseHintLabel = nullptr;          // Label19
    QLabel* reverseResultHintLabel = nullptr;    // Label21
    QGroupBox* reverseInputFrame = nullptr;      // Frame5
    QGroupBox* reverseAddressFrame = nullptr;    // Frame6
    QGroupBox* reverseMaskFrame = nullptr;       // Frame7
    QLineEdit* reverseAddress1Edit = nullptr;    // Text13
    QLineEdit* reverseAddress2Edit = nullptr;    // Text14
    QLineEdit* reverseAddress3Edit = nullptr;    // Text15
    QLineEdit* reverseAddress4Edit = nullptr;    // Text16
    QLineEdit* reverseMask1Edit = nullptr;       // Text17
    QLineEdit* reverseMask2Edit = nullptr;       // Text18
    QLineEdit* reverseMask3Edit = nullptr;       // Text19
    QLineEdit* reverseMask4Edit = nullptr;       // Text20
    QPushButton* reverseClearButton = nullptr;   // Command7
    QPushButton* reverseComputeButton = nullptr; // Command8
    QGroupBox* numberConverterFrame = nullptr;   // Frame9
    QLabel* numberConverterHint = nullptr;       // Label16
    QRadioButton* decimalOption = nullptr;       // Option1
    QRadioButton* binaryOption = nullptr;        // Option2
    QLineEdit* decimalEdit = nullptr;            // Text23
    QLineEdit* decimalResultEdit = nullptr;      // Text21, under decimalEdit
    QLineEdit* binaryEdit = nullptr;             // Text24
    QLineEdit* binaryResultEdit = nullptr;       // Text22, under binaryEdit
    QPushButton* numberClearButton = nullptr;    // Command11
    QPushButton* convertButton = nullptr;        // Command12
    QGroupBox* versionFrame = nullptr;           // Frame3
    QLabel* versionLabel = nullptr;              // Label15
    QLabel* forumLink = nullptr;                 // Label17

    // Menus; their objectNames are file, view, about, save, saveas, copy, exit, open, close,
    // aboutt, update.
    QMenu *fileMenu = nullptr, *viewMenu = nullptr, *aboutMenu = nullptr;
    QAction *saveAction = nullptr, *saveAsAction = nullptr, *copyAction = nullptr,
            *exitAction = nullptr;
    QAction *openAction = nullptr, *closeAction = nullptr;
    QAction *aboutAction = nullptr, *updateAction = nullptr;
    QMenu* toolsMenu = nullptr;
    QAction* plannerAction = nullptr;
    QAction* addressPlanAction = nullptr;

    // The mask converter window while it is open.
    MaskConverterWindow* converterWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setOuterWidthTwips(int outerTwips);

    Services m_services;
    QPointer<MaskConverterWindow> m_maskConverter;
    // Watches for the frame the window manager puts around the window after its first show.
    void frameWatchTick();
    static constexpr int kFrameChecks = 100; // two seconds
    QTimer m_frameWatch;
    int m_frameChecks = 0;

    // --- planner and reverse calculation (MainWindowPlanner.cpp, MainWindowReverse.cpp) ---
    // Shows a refusal in an error box, then empties the boxes it names and focuses its box.
    void refuse(const Refusal& refusal);

    // --- number converter (MainWindowNumberConverter.cpp) ---
    // Start-up state, set when the window loads.
    void loadNumberConverter();
    // Puts the focus on the input box of the mode just chosen.
    void focusNumberInput(QLineEdit* box);

    // --- results output (MainWindowOutput.cpp) ---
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

    // --- input-box behaviour (MainWindowInput.cpp) ---
    void installInputBehaviour();
    // The count box's own change reaction: the hint beside it and the refusal of the count 0.
    void onSubnetCountChanged();
};

} // namespace quorvel
