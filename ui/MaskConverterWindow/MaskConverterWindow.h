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
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(const Services& services, QWidget* parent = nullptr);

    static constexpr int ClientWidthTwips = 8400;
    static constexpr int ClientHeightTwips = 3750;

public slots:
    // Mode set-up: run whenever an option becomes selected, by a click or from code.
    void Option1_Click();  // decimal row
    void Option2_Click();  // binary row
    void Option3_Click();  // prefix row
    void Command1_Click(); // "转换"
    void Command2_Click(); // "清空"
    // The window became the program's active window again (see event()).
    void Form_Activate();

public:
    // Controls, by their designer names.
    QLabel* Label4 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    // Input boxes: decimal octets, binary octets, prefix length.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    // Locked result boxes, each under the input box of the same place.
    QLineEdit *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr;
    QLineEdit *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr, *Text17 = nullptr;
    QLineEdit* Text18 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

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

    std::array<QLineEdit*, 4> decimalInputs() const { return {Text1, Text2, Text3, Text4}; }
    std::array<QLineEdit*, 4> binaryInputs() const { return {Text5, Text6, Text7, Text8}; }

    Services m_services;
    // Set while the user is away in another of the program's windows; the next activation then
    // counts as coming back. Starts set, so the first activation counts too.
    bool m_cameBack = true;
};

} // namespace quorvel
