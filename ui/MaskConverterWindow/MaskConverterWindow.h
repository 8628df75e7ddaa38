#pragma once

#include <QWidget>

#include <array>
#include <initializer_list>

#include "Services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWindow;

namespace quorvel {

struct MaskResults;

// The subnet-mask converter window: one mask in three rows (decimal octets, binary octets,
// prefix length). The user types into one row; converting hides the input boxes of the other two
// rows, which uncovers the locked result boxes lying exactly under them.
class MaskConverterWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaskConverterWindow(const Services& services, QWidget* parent = nullptr);

    static constexpr int ClientWidthTwips = 8400;
    static constexpr int ClientHeightTwips = 3750;

public slots:
    // Mode set-up: run whenever an option becomes selected, by a click or from code.
    void onDecimalChosen();  // decimal row
    void onBinaryChosen();   // binary row
    void onPrefixChosen();   // prefix row
    void onConvertClicked(); // "转换"
    void onClearClicked();   // "清空"
    // The window became the program's active window again (see event()).
    void onActivated();

public:
    // Controls, named for what they hold. Each keeps its original name as its Qt objectName
    // (given beside it; the window itself is "Form2"): the behaviour tables (key filters, focus
    // moves) and the tests address the controls by those names.
    QLabel* instructionLabel = nullptr;    // Label4
    QRadioButton* decimalOption = nullptr; // Option1
    QRadioButton* binaryOption = nullptr;  // Option2
    QRadioButton* prefixOption = nullptr;  // Option3
    // Input boxes: decimal octets, binary octets, prefix length.
    QLineEdit* decimalOctet1Edit = nullptr; // Text1
    QLineEdit* decimalOctet2Edit = nullptr; // Text2
    QLineEdit* decimalOctet3Edit = nullptr; // Text3
    QLineEdit* decimalOctet4Edit = nullptr; // Text4
    QLineEdit* binaryOctet1Edit = nullptr;  // Text5
    QLineEdit* binaryOctet2Edit = nullptr;  // Text6
    QLineEdit* binaryOctet3Edit = nullptr;  // Text7
    QLineEdit* binaryOctet4Edit = nullptr;  // Text8
    QLineEdit* prefixEdit = nullptr;        // Text9
    // Locked result boxes, each under the input box of the same place.
    QLineEdit* decimalOctet1Result = nullptr; // Text10
    QLineEdit* decimalOctet2Result = nullptr; // Text11
    QLineEdit* decimalOctet3Result = nullptr; // Text12
    QLineEdit* decimalOctet4Result = nullptr; // Text13
    QLineEdit* binaryOctet1Result = nullptr;  // Text14
    QLineEdit* binaryOctet2Result = nullptr;  // Text15
    QLineEdit* binaryOctet3Result = nullptr;  // Text16
    QLineEdit* binaryOctet4Result = nullptr;  // Text17
    QLineEdit* prefixResult = nullptr;        // Text18
    QPushButton* convertButton = nullptr;     // Command1
    QPushButton* clearButton = nullptr;       // Command2

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void setUpRow(std::initializer_list<QLineEdit*> row);
    void convertDecimal();
    void convertBinary();
    void convertPrefix();
    MaskResults results() const;
    void showResults(const MaskResults& results);
    void focusWindowChanged(QWindow* focus);
    bool ownsWindow(const QWindow* window) const;

    std::array<QLineEdit*, 4> decimalInputs() const
    {
        return {decimalOctet1Edit, decimalOctet2Edit, decimalOctet3Edit, decimalOctet4Edit};
    }
    std::array<QLineEdit*, 4> binaryInputs() const
    {
        return {binaryOctet1Edit, binaryOctet2Edit, binaryOctet3Edit, binaryOctet4Edit};
    }

    Services m_services;
    // Set while the user is away in another of the program's windows; the next activation then
    // counts as coming back. Starts set, so the first activation counts too.
    bool m_cameBack = true;
};

} // namespace quorvel
