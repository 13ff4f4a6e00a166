#pragma once

#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <optional>

#include "course/LanguagePack.h"
#include "shift/DinnerShift.h"

class QVBoxLayout;

// The till receipt of the dinner-shift screen: the ticket the scene implies
// (order, items, total, payment state, incident notes, the lead's approval)
// or "Register clear", on torn paper with its own shadow. A pure function of
// the shift and the language; it has no controls.
class ShiftReceipt : public QWidget {
    Q_OBJECT

public:
    ShiftReceipt(const DinnerShift& state, const LanguagePack& l, QWidget* parent = nullptr);

    // Rebuilt only when what it shows changes.
    void set(const DinnerShift& state, const LanguagePack& l);

    // The room around the paper that its shadow (blur 8, 5 down) takes.
    static QMargins shadowMargins();
    // The paper's width for a given widget width and back.
    static int widthForPaper(int paper);
    QRect paperRect() const;

    static QString statusIcon(DinnerShift::Ticket::Status status);
    static QString statusLabel(DinnerShift::Ticket::Status status);
    static QString approvalIcon(DinnerShift::Ticket::Approval approval);
    static QString approvalLabel(DinnerShift::Ticket::Approval approval);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void buildTicket(const DinnerShift::Ticket& ticket);

    DinnerShift state_;
    LanguagePack l_;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    mutable QImage shadow_;
};

// The dashed rule between the receipt's sections.
class Perforation : public QWidget {
    Q_OBJECT

public:
    explicit Perforation(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
