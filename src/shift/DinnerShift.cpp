/*
 * Runs a fixed walk through eleven scenes out of one static table, where each row holds a scene's
 * actions, its way forward, its texts and its ticket. choose() compares an action with the right
 * one in the current row, then moves on, counts a mistake or ends the solo part. The static
 * accessors read a row by scene, while ticket(), title() and caption() apply the table to the
 * object's own scene and mistake count. Both lookup tables are indexed by enum value, so their
 * order must follow the enums.
 */
#include "shift/DinnerShift.h"

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using IncidentEvent = DinnerShift::IncidentEvent;
using Ticket = DinnerShift::Ticket;
using Status = Ticket::Status;
using Approval = Ticket::Approval;

namespace {

// One scene's row of the shift's table.
struct SceneRow {
    // The actions choose() reacts to in this scene. The list must contain correct, or the right
    // move would be ignored as not offered.
    QList<Action> options;
    Action correct;
    // Where the right action leads. A wrong one goes to missed in a solo scene and stays in place
    // in a guided one.
    Scene next;
    // True for second and receipt, the two decisions of order 85. One wrong offered action there
    // ends the attempt, so these rows carry no prompt.
    bool solo;
    // False for intro, done, missed and stopped, the scenes before a shift begins or after it has
    // ended. choose() does not consult it.
    bool active;
    Bilingual title;
    Bilingual dialogue;
    // Set for first, checked, pending and signed_, the guided scenes that offer a wrong action. A
    // scene whose single action is the right one can't collect mistakes and needs no hint.
    std::optional<Bilingual> prompt;
    // Empty for stopped alone. Status and approval are fixed per row, so the ticket changes only
    // when the scene does.
    std::optional<Ticket> ticket;
};

// The table is built on the first call and never changes afterwards. The accessors can therefore
// hand out references into it that outlive any DinnerShift object.
const SceneRow& row(Scene scene) {
    // Rows carry no scene name, so position is the only link to Scene. A new scene needs its row
    // at the same place as its enumerator, and the array size raised with it; a row out of place
    // would give a scene another one's texts and moves.
    static const std::array<SceneRow, 11> rows{{
        {{Action::start},
         Action::start,
         Scene::first,
         false,
         false,
         {QStringLiteral("Two orders · Go at your pace"), QStringLiteral("Hai đơn · Cứ làm theo nhịp của bạn")},
         {QStringLiteral("I’m Pel. The dinner line’s out the door. Let’s work the register together, then you’ll "
                         "take one on your own."),
          QStringLiteral("Mình là Pel. Khách xếp hàng dài ra tận cửa rồi. Mình cùng xử lý một đơn, rồi bạn tự làm "
                         "đơn tiếp theo nhé.")},
         std::nullopt,
         Ticket{84, Status::ready}},
        {{Action::retry, Action::check, Action::close},
         Action::check,
         Scene::checked,
         false,
         true,
         {QStringLiteral("What do you do first?"), QStringLiteral("Bạn làm gì trước?")},
         {QStringLiteral("The register sent the payment request. No reply came back. The guest asks, “Should I tap "
                         "again?”"),
          QStringLiteral("Máy đã gửi yêu cầu thanh toán nhưng chưa có phản hồi. Khách hỏi “Tôi chạm thẻ lần nữa "
                         "nhé?”")},
         Bilingual{QStringLiteral("What do we actually know about the payment so far?"),
                   QStringLiteral("Đến giờ mình biết chắc điều gì về khoản thanh toán?")},
         Ticket{84, Status::unknown}},
        {{Action::ask, Action::retry, Action::close},
         Action::ask,
         Scene::pending,
         false,
         true,
         {QStringLiteral("Choose your next move"), QStringLiteral("Chọn bước tiếp theo")},
         {QStringLiteral("No acknowledgment (ACK) means we didn’t know the result. Now the log confirms this attempt "
                         "failed. Who can clear a retry?"),
          QStringLiteral("Thiếu xác nhận (ACK) nghĩa là lúc nãy ta chưa biết kết quả. Giờ sổ đã xác nhận lần này "
                         "thất bại. Ai có quyền cho thử lại?")},
         Bilingual{QStringLiteral("Think about the limits of your role at the register."),
                   QStringLiteral("Hãy nghĩ xem thu ngân được quyền quyết định những gì.")},
         Ticket{84, Status::failed, Approval::notRequested}},
        {{Action::reply, Action::retry},
         Action::reply,
         Scene::signed_,
         false,
         true,
         {QStringLiteral("Waiting for Mai · Shift lead"), QStringLiteral("Đang chờ Mai · Trưởng ca")},
         {QStringLiteral("You logged the incident and notified Mai. Now you’ve asked for a decision. Wait for her "
                         "reply."),
          QStringLiteral("Bạn đã ghi nhận sự cố và báo cho Mai rồi mới xin ý kiến. Hãy chờ Mai trả lời nhé.")},
         Bilingual{QStringLiteral("Has Mai made a decision yet?"), QStringLiteral("Mai đã quyết định chưa?")},
         Ticket{84, Status::failed, Approval::pending}},
        {{Action::close, Action::retry},
         Action::retry,
         Scene::paid,
         false,
         true,
         {QStringLiteral("What’s authorized now?"), QStringLiteral("Giờ bạn được phép làm gì?")},
         {QStringLiteral("Mai signed off on one retry for this ticket. That approval stays with this order."),
          QStringLiteral("Mai đã duyệt cho thử lại một lần. Quyền này chỉ áp dụng cho đơn này thôi.")},
         Bilingual{QStringLiteral("What exactly did Mai approve?"), QStringLiteral("Mai đã duyệt việc gì nhỉ?")},
         Ticket{84, Status::failed, Approval::signed_}},
        {{Action::next},
         Action::next,
         Scene::second,
         false,
         true,
         {QStringLiteral("Guided order complete"), QStringLiteral("Đã xong đơn có hướng dẫn")},
         {QStringLiteral("One retry, one completed receipt. The guest has their order. I’ll step back for the next "
                         "one."),
          QStringLiteral("Thử lại một lần, có một hóa đơn hoàn tất. Khách đã nhận món. Đơn sau bạn tự xử lý nhé.")},
         std::nullopt,
         Ticket{84, Status::completed, Approval::used}},
        {{Action::close, Action::retry, Action::check},
         Action::check,
         Scene::receipt,
         true,
         true,
         {QStringLiteral("Your call"), QStringLiteral("Bạn quyết định")},
         {QStringLiteral("“My train leaves soon. Your screen froze after I tapped. Can I go?”"),
          QStringLiteral("“Tàu sắp chạy rồi. Tôi chạm thẻ xong thì máy bị đứng. Tôi đi được chưa?”")},
         std::nullopt,
         Ticket{85, Status::unknown}},
        {{Action::retry, Action::close, Action::ask},
         Action::close,
         Scene::done,
         true,
         true,
         {QStringLiteral("Finish this order"), QStringLiteral("Xử lý nốt đơn này")},
         {QStringLiteral("“That’s my order, number 85.”"), QStringLiteral("“Đúng đơn của tôi rồi, số 85.”")},
         std::nullopt,
         Ticket{85, Status::completed}},
        {{Action::again},
         Action::again,
         Scene::first,
         false,
         false,
         {QStringLiteral("Shift complete · No duplicate"), QStringLiteral("Xong ca · Không tính tiền trùng")},
         {QStringLiteral("You matched the completed receipt to #85. The missing reply didn’t erase the payment. A "
                         "retry could have charged the guest twice."),
          QStringLiteral("Bạn đã đối chiếu hóa đơn hoàn tất với đơn số 85. Dù thiếu phản hồi, khách đã thanh toán. "
                         "Thử lại có thể khiến khách bị tính tiền hai lần.")},
         std::nullopt,
         Ticket{85, Status::completed}},
        {{Action::again},
         Action::again,
         Scene::first,
         false,
         false,
         {QStringLiteral("Shift ended · Review order #85"), QStringLiteral("Kết thúc ca · Xem lại đơn số 85")},
         {QStringLiteral("A missing reply leaves the result unknown. The receipt for #85 shows it was already paid. "
                         "Hand it over without another charge."),
          QStringLiteral("Thiếu phản hồi thì chưa rõ kết quả. Hóa đơn số 85 cho thấy khách đã trả tiền. Hãy giao "
                         "món và đừng thu thêm.")},
         std::nullopt,
         Ticket{85, Status::completed}},
        {{Action::start},
         Action::start,
         Scene::first,
         false,
         false,
         {QStringLiteral("Shift stopped"), QStringLiteral("Đã dừng ca")},
         {QStringLiteral("We’ve cleared the register. Nothing was sent or saved."),
          QStringLiteral("Đã xóa phiên tập. Không gửi hay lưu dữ liệu nào.")},
         std::nullopt,
         std::nullopt},
    }};
    // The enum value is the index: receipt is 7 and picks the eighth row, whose right action is
    // close and whose next scene is done.
    return rows[static_cast<std::size_t>(scene)];
}

// The action is stored beside its texts so that a search by raw text can return it directly,
// without turning an index back into an enum value.
struct ActionRow {
    Action action;
    QString raw;
    Bilingual label;
};

// Rows follow the order of Action, because toString() and label() index by enum value. The search
// in actionFromString() would work in any order, so a misplaced row would break the two directions
// differently.
const std::array<ActionRow, 8>& actionRows() {
    static const std::array<ActionRow, 8> rows{{
        {Action::start, QStringLiteral("start"), {QStringLiteral("Start shift"), QStringLiteral("Bắt đầu ca")}},
        {Action::check,
         QStringLiteral("check"),
         {QStringLiteral("Check the receipt log"), QStringLiteral("Đối chiếu sổ hóa đơn")}},
        {Action::retry,
         QStringLiteral("retry"),
         {QStringLiteral("Retry payment"), QStringLiteral("Thử thanh toán lại")}},
        {Action::close,
         QStringLiteral("close"),
         {QStringLiteral("Hand over the order"), QStringLiteral("Giao món cho khách")}},
        {Action::ask,
         QStringLiteral("ask"),
         {QStringLiteral("Request shift lead review"), QStringLiteral("Nhờ trưởng ca kiểm tra")}},
        {Action::reply,
         QStringLiteral("reply"),
         {QStringLiteral("Simulate lead response"), QStringLiteral("Mô phỏng phản hồi của trưởng ca")}},
        {Action::next,
         QStringLiteral("next"),
         {QStringLiteral("Take the next order"), QStringLiteral("Nhận đơn tiếp theo")}},
        {Action::again, QStringLiteral("again"), {QStringLiteral("Practice again"), QStringLiteral("Luyện lại")}},
    }};
    return rows;
}

// The order matters: the incident is logged and Mai alerted before a decision is requested, as the
// third procedure rule demands. choose() copies the list whole, so the events appear together and
// in this order.
const QList<IncidentEvent>& allIncidents() {
    static const QList<IncidentEvent> events{IncidentEvent::logged, IncidentEvent::alertedMai,
                                             IncidentEvent::requestedReview};
    return events;
}

}  // namespace

QString DinnerShift::toString(Action action) {
    return actionRows()[static_cast<std::size_t>(action)].raw;
}

// Compares the exact text, case included, so "retry" gives Action::retry while "Retry" gives
// nothing. Callers must handle the empty result for unknown text.
std::optional<Action> DinnerShift::actionFromString(const QString& raw) {
    for (const ActionRow& r : actionRows())
        if (r.raw == raw)
            return r.action;
    return std::nullopt;
}

const Bilingual& DinnerShift::label(Action action) {
    return actionRows()[static_cast<std::size_t>(action)].label;
}

// The order is that of the row, not of the enum, and the right action has no fixed place: it comes
// second in first, first in checked and last in second.
const QList<Action>& DinnerShift::options(Scene scene) {
    return row(scene).options;
}

bool DinnerShift::solo(Scene scene) {
    return row(scene).solo;
}

bool DinnerShift::active(Scene scene) {
    return row(scene).active;
}

const Bilingual& DinnerShift::title(Scene scene) {
    return row(scene).title;
}

const Bilingual& DinnerShift::dialogue(Scene scene) {
    return row(scene).dialogue;
}

// The reference is to the optional itself, which is empty for scenes without a hint, so test it
// before reading the text.
const std::optional<Bilingual>& DinnerShift::prompt(Scene scene) {
    return row(scene).prompt;
}

// These texts are also the raw values that incidentFromString() matches. Rewording one means that
// text stored under the old wording is no longer recognised.
QString DinnerShift::toString(IncidentEvent event) {
    switch (event) {
        case IncidentEvent::logged: return QStringLiteral("Incident logged locally");
        case IncidentEvent::alertedMai: return QStringLiteral("Mai alerted");
        case IncidentEvent::requestedReview: return QStringLiteral("Decision requested");
    }
    // Reached only by a value outside the enum; each enumerator returns above.
    return {};
}

// Searches by calling toString() on each event, so the two directions can't drift apart. An event
// missing from allIncidents() would not be found here.
std::optional<IncidentEvent> DinnerShift::incidentFromString(const QString& raw) {
    for (IncidentEvent event : allIncidents())
        if (toString(event) == raw)
            return event;
    return std::nullopt;
}

// The items depend on the number alone, not on status or approval, so an order keeps its contents
// through all of its scenes.
const QList<Ticket::Item>& Ticket::items() const {
    static const QList<Item> first{
        {2, {QStringLiteral("Chicken rice"), QStringLiteral("Cơm gà")}, 1150},
        {1, {QStringLiteral("Lime soda"), QStringLiteral("Soda chanh")}, 350},
    };
    static const QList<Item> second{
        {1, {QStringLiteral("Tofu bánh mì"), QStringLiteral("Bánh mì đậu hũ")}, 850},
        {1, {QStringLiteral("Iced coffee"), QStringLiteral("Cà phê đá")}, 425},
    };
    return number == 84 ? first : second;
}

// Adds whole cents, so no rounding arises. Order 84 gives 2 * 1150 + 350 = 2650, order 85 gives
// 850 + 425 = 1275.
int Ticket::total() const {
    int sum = 0;
    for (const Item& item : items())
        sum += item.subtotal();
    return sum;
}

// caption() picks rules by position, 0 for the missing reply and 2 for the confirmed failure.
// Inserting or reordering rules here changes which one a learner sees after a second mistake.
const QList<Bilingual>& DinnerShift::procedure() {
    static const QList<Bilingual> rules{
        {QStringLiteral("A missing ACK (acknowledgment) means the outcome is unknown. Match the order number in the "
                        "receipt log before acting."),
         QStringLiteral("Thiếu xác nhận (ACK) nghĩa là chưa rõ kết quả. Đối chiếu mã đơn trong sổ hóa đơn trước khi "
                        "xử lý.")},
        {QStringLiteral("Completed receipt? Hand over the order. Never retry a completed payment."),
         QStringLiteral("Hóa đơn đã hoàn tất? Giao món. Không thử thanh toán lại.")},
        {QStringLiteral("Confirmed failure? Log the incident and notify Mai before requesting a decision. Only the "
                        "shift lead can authorize one retry for that order. Wait for sign-off. If still unknown, "
                        "pause and ask the lead."),
         QStringLiteral("Đã xác nhận thất bại? Ghi nhận sự cố và báo cho Mai trước khi xin ý kiến. Chỉ trưởng ca được "
                        "duyệt cho thử lại một lần với đơn đó. Chờ phê duyệt. Nếu vẫn chưa rõ, hãy dừng và hỏi trưởng "
                        "ca.")},
    };
    return rules;
}

// Returns a copy of the row's ticket, so a caller who alters it does not touch the table.
std::optional<Ticket> DinnerShift::ticket() const {
    return row(scene).ticket;
}

// Any counted mistake replaces the scene's title until choose() or stop() resets the count. The
// scene itself has not changed, only what is shown for it.
const Bilingual& DinnerShift::title() const {
    static const Bilingual again{QStringLiteral("Try again"), QStringLiteral("Thử lại nhé")};
    return mistakes != 0 ? again : title(scene);
}

// Help grows with the count: dialogue at 0, the scene's prompt at 1, a procedure rule at 2. In
// first, choosing retry shows the prompt, and choosing close after it shows rule 0.
const Bilingual& DinnerShift::caption() const {
    const std::optional<Bilingual>& hint = prompt(scene);
    if (mistakes > 0 && hint) {
        if (mistakes == 1)
            return *hint;
        // In first the result is still unknown, so the rule about a missing ACK applies. The other
        // scenes with a prompt, checked, pending and signed_, come after the log has shown a
        // failure, which rule 2 covers.
        return procedure()[scene == Scene::first ? 0 : 2];
    }
    return dialogue(scene);
}

// Changes the state in one of three ways or not at all. The row reference stays valid while scene
// is reassigned, because it points into the static table and not into this object.
void DinnerShift::choose(Action action) {
    const SceneRow& current = row(scene);
    // An action that is not offered is no mistake either. A late retry in paid, where next is the
    // only option, leaves the scene and the count alone.
    if (!current.options.contains(action))
        return;
    if (action == current.correct) {
        // Asking in checked is what records the incident. It stays through pending, signed_ and
        // paid, and is emptied on the way to order 85, so that the solo order starts without
        // events from the guided one.
        if (scene == Scene::checked)
            incident = allIncidents();
        else if (scene == Scene::paid)
            incident.clear();
        // The incident tests above read the scene being left, so the move has to come after them.
        scene = current.next;
        mistakes = 0;
    } else if (current.solo) {
        // No second try here: retry in second or receipt leads straight to missed. The count
        // returns to 0, or title() would show "Try again" in place of the title for missed.
        scene = Scene::missed;
        mistakes = 0;
    } else {
        // Never past 2, and no overflow from a value made with a large count.
        mistakes = mistakes >= 2 ? 2 : mistakes + 1;
    }
}

// Works from any scene, including before the start. Since it can interrupt the guided order, it
// must empty the incident itself; start then leads from stopped to first with nothing left over.
void DinnerShift::stop() {
    scene = Scene::stopped;
    incident.clear();
    mistakes = 0;
}
