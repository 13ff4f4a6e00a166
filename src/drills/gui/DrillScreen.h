#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class PartnerSession;

// What the two drill screens share: the session they draw, held weakly, the
// words of its language, and the zero-delay refresh that follows every
// change, so a burst of changes is drawn once.
class DrillScreen : public QWidget {
    Q_OBJECT

public:
    // Brings every widget up to date now.
    virtual void refresh() = 0;

    PartnerSession* session() const { return session_.data(); }

    bool vi() const;
    QString t(const QString& english, const QString& vietnamese) const;
    QString pack(const QString& english) const;

protected:
    DrillScreen(PartnerSession* session, QWidget* parent);

    // Starts following the session's changes; called once the screen is built.
    void follow();
    void scheduleRefresh();

    QPointer<PartnerSession> session_;
    QTimer refreshTimer_;
};
