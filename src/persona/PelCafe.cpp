/*
 * Holds the fixed texts of a two-question role-play and walks one run through them. The
 * constructor picks a script by level and language and copies its texts into the object, so the
 * table is not read again. After that, step_ is the one position that text(), options() and
 * choose() share: text() shows the line there, options() lists the labels there, and choose()
 * takes an index into that list, stores the matching feedback and moves one step on. A run goes
 * from step 0 to step 2 with no way back; starting over means constructing a new object.
 */
#include "persona/PelCafe.h"

using namespace Qt::StringLiterals;

namespace {

// The table's form of a reply: bare pointers to string literals, which live as long as the
// program. PelCafe has a nested type of the same name that owns QString copies, so member
// functions must write ::Reply to mean this one.
struct Reply {
    const char16_t* label;
    const char16_t* feedback;
};

// One role-play in one language. std::array accepts too few initialisers, so a script left out of
// the table would still compile: those after it would move down one place and the last would hold
// null pointers.
struct Script {
    // The count of 2 is repeated in the constructor's loop and in lines_, which holds these two
    // plus the closing. A third question needs all of them changed.
    std::array<const char16_t*, 2> questions;
    // replies[q][r] answers questions[q], and r is the index choose() takes, so swapping two
    // replies changes what a pick means.
    std::array<std::array<Reply, 2>, 2> replies;
    // The quotation marks are part of the text; the constructor only puts the words for the
    // manager in front.
    const char16_t* closing;
};

// scripts[level * 2 + (vi ? 1 : 0)], levels in the order basic, developer,
// advanced.
constexpr std::array<Script, 6> scripts{{
    // basic, English
    {{{u"The team committed the fix in r52. We haven’t checked the café Mac. Can I tell the morning crew it’s fixed?",
       u"The café Mac now shows r52. Nobody has tried saving yet. What should we do?"}},
     {{{{{u"Announce the fix is ready",
          u"The crew could rely on a fix before we know it’s on their Mac. A commit only tells us the code changed."},
         {u"Report only the r52 commit",
          u"That tells the crew what changed in the code while leaving installation on their Mac to be checked."}}},
       {{{u"Ask the crew to save a note and reopen it",
          u"Reopening the note shows whether the change survived. Compare it with what you saved."},
         {u"Say saving is verified",
          u"The version tells us what’s installed. A note could still disappear when you reopen it."}}}}},
     u"“The café Mac has r52 installed. We don’t know yet if saving works. Let’s save a test note and reopen it before "
     u"we promise a fix.”"},
    // basic, Vietnamese
    {{{u"Nhóm đã ghi bản sửa r52 vào Git. Chưa ai kiểm tra máy Mac ở quán. Tôi báo ca sáng là hết lỗi được chưa?",
       u"Máy Mac ở quán đã hiện r52 nhưng chưa ai thử lưu. Giờ mình làm gì?"}},
     {{{{{u"Báo ca sáng là đã hết lỗi",
          u"Ca sáng có thể trông cậy vào bản sửa mà mình chưa biết máy đã cài hay chưa. Git chỉ cho biết mã đã thay "
          u"đổi."},
         {u"Chỉ báo r52 đã được ghi vào Git",
          u"Ca sáng biết nhóm đã sửa mã. Mình vẫn cần kiểm tra xem máy ở quán đã cài bản đó chưa."}}},
       {{{u"Nhờ ca sáng lưu ghi chú rồi mở lại",
          u"Mở lại rồi đối chiếu với nội dung vừa lưu sẽ cho biết máy có giữ được thay đổi không."},
         {u"Xác nhận chức năng lưu đã hoạt động",
          u"Số phiên bản cho biết máy đã cài bản nào. Ghi chú vẫn có thể biến mất khi mở lại."}}}}},
     u"“Máy Mac ở quán đã cài r52. Chưa rõ chức năng lưu đã ổn chưa. Mình thử lưu một ghi chú rồi mở lại trước khi báo "
     u"hết lỗi nhé.”"},
    // developer, English
    {{{u"The café still sees the old pickup column. /health is green and reports r51. The proposed fix is in r52. "
       u"Where do we start?",
       u"Now r52 is running and /health is green. Can we close the issue?"}},
     {{{{{u"Compare running r51 with the proposed r52",
          u"The café is still on r51. Looking at that screen won’t tell us whether the r52 change works."},
         {u"Rewrite the pickup column",
          u"We could rewrite working code. The café hasn’t seen the r52 change while it’s running r51."}}},
       {{{u"Close it because health is green",
          u"A healthy service can still show the wrong column. Closing now would skip the screen the crew uses."},
         {u"Inspect the pickup tab at the café",
          u"That checks what staff actually see. Keep the issue open until someone compares the column."}}}}},
     u"“The café is running r52. We haven’t verified the pickup screen yet. Let’s open the pickup tab and compare the "
     u"column with the requested change.”"},
    // developer, Vietnamese
    {{{u"Quán vẫn thấy cột nhận món cũ. /health báo xanh và hiện r51. Bản sửa nằm trong r52. Mình bắt đầu từ đâu?",
       u"Giờ quán đang chạy r52 và /health báo xanh. Đóng lỗi được chưa?"}},
     {{{{{u"Đối chiếu bản đang chạy r51 với r52",
          u"Quán vẫn chạy r51. Nhìn màn hình đó chưa thể biết bản sửa trong r52 có hiệu quả không."},
         {u"Viết lại phần hiển thị cột nhận món",
          u"Mình có thể sửa lại đoạn mã vốn đã ổn. Quán đang chạy r51 nên chưa thấy thay đổi của r52."}}},
       {{{u"Đóng lỗi vì /health báo xanh",
          u"Dịch vụ vẫn có thể chạy tốt dù cột hiển thị sai. Đóng lỗi lúc này sẽ bỏ qua màn hình nhân viên đang dùng."},
         {u"Kiểm tra thẻ nhận món ở quán",
          u"Cách này giúp kiểm tra đúng màn hình nhân viên nhìn thấy. Hãy giữ lỗi mở cho đến khi đối chiếu xong."}}}}},
     u"“Quán đang chạy r52. Mình chưa kiểm tra màn hình nhận món. Hãy mở thẻ nhận món và đối chiếu cột đó với yêu cầu "
     u"của quán.”"},
    // advanced, English
    {{{u"The demo passed, but when we reopened a saved shift note on the café Mac running r52, it was gone. Can we "
       u"wrap up the pilot?",
       u"The café Mac is offline now. What should the defect report say?"}},
     {{{{{u"Close the pilot based on the demo",
          u"That would hide a failure on the installed app. The next shift could miss a note even though the demo "
          u"passed."},
         {u"Reopen the defect",
          u"The missing note is evidence from the café Mac. Reopening the defect keeps that risk visible for the next "
          u"shift."}}},
       {{{u"Keep the observed failure open",
          u"The outage delays the retest. The missing note still belongs in the report."},
         {u"Replace the failure with “unknown”",
          u"We saw the note disappear. Only the retest is pending. Changing the result would erase evidence the client "
          u"needs."}}}}},
     u"“The pilot is on hold. A saved shift note no longer appeared when we reopened it on r52. Once the Mac is back "
     u"online, we’ll retest the fixed build there and ask the client to confirm the result.”"},
    // advanced, Vietnamese
    {{{u"Bản demo đã đạt. Nhưng trên máy Mac ở quán chạy r52, mở lại thì không thấy ghi chú ca vừa lưu. Kết thúc đợt "
       u"chạy thử được chưa?",
       u"Máy Mac ở quán vừa mất kết nối. Mình ghi gì vào báo cáo lỗi?"}},
     {{{{{u"Kết thúc chạy thử vì bản demo đã đạt",
          u"Làm vậy sẽ che mất lỗi trên bản đã cài. Ca sau có thể không thấy lời nhắn dù bản demo đã đạt."},
         {u"Mở lại báo cáo lỗi",
          u"Ghi chú không còn hiển thị trên máy ở quán. Mở lại báo cáo giúp cả nhóm thấy rủi ro đối với ca sau."}}},
       {{{u"Giữ lỗi đã ghi nhận ở trạng thái mở",
          u"Mất kết nối chỉ làm chậm việc kiểm tra lại. Báo cáo vẫn cần ghi rõ việc ghi chú không hiển thị."},
         {u"Đổi kết quả từ có lỗi sang “chưa rõ”",
          u"Mình đã thấy ghi chú biến mất. Chỉ lần kiểm tra lại là chưa có kết quả. Đổi như vậy sẽ làm mất bằng chứng "
          u"khách hàng cần."}}}}},
     u"“Mình tạm dừng đợt chạy thử vì ghi chú ca đã lưu không còn hiển thị trên r52. Khi máy Mac ở quán có mạng lại, "
     u"mình sẽ kiểm tra lại bản đã sửa trên máy đó và nhờ khách hàng xác nhận kết quả.”"},
}};

// Maps the level by name instead of casting it, so the table order does not depend on the
// enumerators' values.
std::size_t levelIndex(PracticeLevel level) {
    switch (level) {
        case PracticeLevel::basic: return 0;
        case PracticeLevel::developer: return 1;
        case PracticeLevel::advanced: return 2;
    }
    // Reached only by a value that matches no case. Falling back to basic keeps the table index
    // within 0 to 5.
    return 0;
}

}  // namespace

// The defaulted comparison includes id_, so two runs built for the same level and language are
// unequal. A copy keeps the id and equals its source until one of them takes a pick.
PelCafe::PelCafe(PracticeLevel level, bool vi) : id_(QUuid::createUuid()) {
    // Advanced in Vietnamese gives 2 * 2 + 1 = 5, the last script; basic in English gives 0.
    const Script& script = scripts[levelIndex(level) * 2 + (vi ? 1 : 0)];
    const QString lead = vi ? u"Trưởng ca: "_s : u"Shift lead: "_s;
    const QString manager = vi ? u"Nói với quản lý: "_s : u"To the manager: "_s;
    // Adds one group per question, in order, so replies_[q] belongs to lines_[q] and
    // replies_.size() ends at 2.
    for (std::size_t q = 0; q < 2; ++q) {
        lines_[q] = lead + QString::fromUtf16(script.questions[q]);
        QList<Reply> group;
        // The loop variable has the table's type while group holds the nested one. Without the ::
        // the name would mean PelCafe::Reply and the loop would not compile.
        for (const ::Reply& reply : script.replies[q])
            group.append({QString::fromUtf16(reply.label), QString::fromUtf16(reply.feedback)});
        replies_.append(group);
    }
    // The closing gets no group in replies_, which is how options() and choose() recognise the
    // end.
    lines_[2] = manager + QString::fromUtf16(script.closing);
}

QString PelCafe::text() const {
    // choose() stops at step 2, so the index stays inside lines_. Before the first pick coaching_
    // is empty and the line stands alone.
    return coaching_ + lines_[std::size_t(step_)];
}

QStringList PelCafe::options() const {
    QStringList labels;
    // At step 2 there is no group to read, so the index must be checked before replies_ is
    // touched.
    if (step_ < replies_.size()) {
        for (const Reply& reply : replies_[step_])
            labels.append(reply.label);
    }
    return labels;
}

void PelCafe::choose(int index) {
    // step_ is tested first because replies_[step_] exists only while a question is open. A pick
    // made after the end leaves both the last comment and the step as they were.
    if (step_ >= replies_.size() || index < 0 || index >= replies_[step_].size())
        return;
    // Must run before the increment, since the feedback belongs to the question just answered. It
    // replaces the earlier comment: after a second pick, only the second feedback is shown above
    // the closing.
    coaching_ = u"Pel: "_s + replies_[step_][index].feedback + u"\n\n"_s;
    // Either reply moves on; the pick is not marked right or wrong.
    ++step_;
}
