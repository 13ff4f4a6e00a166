/*
 * Maps a learner's follow-up question to topic 0, 1 or 2 of its case, or to nothing when the
 * wording fits no topic clearly. Each case has an English and a Vietnamese scorer, and both give
 * the same number for the same topic. A scorer looks for key phrases with has(), rejects
 * look-alike subjects, and accepts a topic only if within() also agrees with that topic's
 * vocabulary. The branches run in a fixed order and an early one can end the scoring, so moving
 * one changes results. The scorers don't test vi(), so the caller has to pick the one for the
 * question's language.
 */
#include "persona/PartnerFollowUpQuestion.h"

using namespace Qt::StringLiterals;

namespace PartnerFollowUp {

namespace {

// The base vocabularies of the three cases, one per language.
constexpr QStringView reportWords =
    u"note notes draft drafts entry saved save saving shift end closing close day missing disappeared disappear\n"
    u"disappears disappearing vanishing vanished vanishes vanish gone lost losing loss goes went go bug issue\n"
    u"problem error failure app application device version environment setup starting state data software\n"
    u"platform phone computer system report reporting ticket developers developer dev support engineer\n"
    u"engineering tech technical qa file filing write details detail info information evidence context include\n"
    u"included including collect record put provide document log capture mention list describe need needs\n"
    u"belongs belong share give tell writing sample important relevant useful order sequence support incident "
    u"describe flag reproduce walk through blank empty wiped erased";

// vocabulary() splits at whitespace, so a compound such as "ghi chu" becomes two independent
// syllables, "ghi" and "chu". The set can't tell whether they stood side by side in the question;
// phrases are checked by the has() lists instead.
constexpr QStringView baoLoiWords =
    u"ghi chep chu lai mat ban nhap ca bien luu loi bao cao ky thuat phat trien thong tin chi tiet du lieu moi\n"
    u"truong phien thiet bi mo ta liet ke thu thap dua vao cung cap noi dung canh gom dau tien bat ung may hien\n"
    u"tuong gap phan mem cuoi su co dong nghiep khac nhan xay ra van de nhat dinh quan trong muc dien lap phieu ho "
    u"tro sang thao tac y nhu cung tra de trong tron trang rong mo len sach";

// Adjacent literals are joined with nothing between them, so each piece of a word list has to end
// in a blank or a newline. Without it the last word of one piece and the first of the next would
// merge into a single word that matches nothing.
constexpr QStringView persistenceWords =
    u"test tests testing automated unit editor window form order draft note record title text saved value values\n"
    u"content contents field fields destination location correct actual expected data save saving changes change\n"
    u"reopened reopen reopening check checking assert assertion assertions verify validate compare look see find\n"
    u"persist persists survive match matches stored opening open again write same back read keep keeps prove\n"
    u"make sure store database storage persisted sticks stuck worked successful success successfully confirm\n"
    u"original new exact updated result against load loads reload button system run";

// This base goes into all three vocabularies of luu(). A word added here is accepted for every
// topic of the case, so a word that suits one topic belongs in that branch's own list.
constexpr QStringView luuWords =
    u"bai kiem thu phep test tra gia tri dung noi du lieu tieu de dich luu ban nhap ghi chu don hang mo lai doi\n"
    u"chieu so sanh xac minh nhan xem truong ton tai cho nao muc hay thao tac cap nhat that su cong thanh vao\n"
    u"phan mem ket qua thay dia diem hien thi con giu nguyen ma lan nua dam bao sua chinh va phan bam xong duoc lan";

// Used for the two receipt topics of receipt(). The retry topic has a separate vocabulary without
// this base, so a word added here has no effect on retry questions.
constexpr QStringView receiptWords =
    u"receipt receipts confirmation proof evidence submission request transaction original result payment\n"
    u"submitted got find get see locate receive received look up amount total number order matches match\n"
    u"successful success went through happened worked count counts valid does tell mean means prove proves help\n"
    u"enough say says show shows apply trust accept consider use rely handle deal proceed same identical cashier\n"
    u"copy cafe save saved check branch ours chain anywhere location local imply implies assume conclude failure "
    u"failed fail unsuccessful processed indicate indicates sign necessarily";

// Repeats such as "dung" and "nhan" do no harm, because the list ends up in a set.
constexpr QStringView bienNhanWords =
    u"bien nhan lai hoa don phieu xac giay bang chung ket qua yeu cau lan gui giao dich ben nay tien so thanh\n"
    u"cong gia tri tu dung hop le xu ly luan giup ich tinh chap tin du phep thay ma khong hang dau xuat dung lam day "
    u"quan ghi nhung nhan duoc";

}  // namespace

// Returns 0 for what to record in a bug report, 1 for how to reproduce the lost note, and 2 for
// handling a screenshot with private data. The screenshot topic is settled first, since words like
// "include" or "report" would otherwise also count towards topic 0.
std::optional<int> Question::report() const {
    // In a has() list the bar separates items and blanks belong to them. An item may run across
    // two literals, as "picture of the screen" does here, so the blank at the seam has to stay.
    if (has(u"screenshot|screenshots|screen shot|screen grab|screen capture|image of the screen|picture of the "
            u"screen")) {
        const bool privacy =
            has(u"hide|blur|mask|redact|remove from|protect|permission|consent|anonymize|cover|covering|covered|"
                u"obscure|crop|privacy|exposing|private|sensitive|safe|safely|allowed|anonymous");
        // Turns away requests to do the work for the learner, and screenshot questions that are
        // about recovering, reproducing or removing something, or about sending it to a customer.
        // This runs before the privacy words can count, so "can you blur it for me" gives nothing
        // although "blur" is a privacy word.
        if (has(u"for me|for us|on my behalf|you attach|you hide|you redact|you blur|you mask|you crop") ||
            has(u"remove a|remove my|remove this|from my phone|from the phone|recover|reproduce|recreate|where to|to "
                u"the customer|to a customer"))
            return std::nullopt;
        // Built once, on the first call that gets here, and then shared by all questions. It must
        // therefore depend on constants only, never on the question being scored.
        static const QSet<QString> words = vocabulary(
            {reportWords,
             u"screenshot screenshots screen shot capture image picture customer customer's customers client client's "
             u"real actual",
             u"private privacy personal sensitive names name ids anyone's someone's exposing expose revealing showing "
             u"show visible",
             u"without hide hiding mask blur blurting redact remove protect anonymize cover block obscure crop risk "
             u"permission consent",
             u"redacting blurring sharing send sending sent attach attaching use using allowed need allowed post "
             u"publicly ask",
             u"covered grab sharing posting safe permission allowed client details data information data visible "
             u"shown face covering passing along pass guest guests parts"});
        // A privacy word both proves the topic and lets within() tolerate a few unknown words. A
        // mere sharing verb, as in "can i attach a screenshot", also leads to 2, but then strong
        // is false and the vocabulary has to cover the whole question.
        if (within(words, privacy) &&
            (privacy || has(u"share|sharing|send|sending|sent|attach|attaching|use|using|include")))
            return 2;
        // A question that mentions a screenshot ends here and is never scored as a record or
        // reproduce question.
        return std::nullopt;
    }
    // Needs both an act of noting or telling and a thing that goes into a report. Some words, such
    // as "context", "setup" and "reporting", are of use in one group or both, so a single
    // "reporting" can satisfy the two conditions.
    const bool record =
        has(u"record|write down|write up|document|include|included|collect|log|put|belongs|belong|goes in|fill "
            u"out|tell the team|tell my|tell a|provide|i report|we report|capture|mention|list|describe|give|share|"
            u"need|needs|go in|matter|matters|important|helpful|note down|take down|ask for|reporting|filing|fill "
            u"in|pass along|report contain|report have") &&
        has(u"details|info|information|evidence|context|setup|environment|bug|issue|report|reporting|problem|device|"
            u"version|teammate|team|ticket|developers|support|info|context|setup|conditions|specs");
    // Three groups must match: an act of repeating, the note or bug, and a symptom. The last group
    // also holds "reproduce" and "recreate", so "how do i reproduce it with a draft" passes
    // without naming a symptom, while "steps for the draft" does not.
    const bool reproduce =
        has(u"reproduce|recreate|replicate|repeat|trigger|reproducing|recreating|steps|make it happen|make the "
            u"note|show|walk through|happen again|happens again|repro|again|retrace|bring back|demonstrate|see the "
            u"same|see it|repeatable") &&
        has(u"note|draft|entry|bug|issue|problem") &&
        has(u"blank|empty|erased|missing|disappear|disappeared|disappears|disappearing|vanish|vanishes|vanished|gone|"
            u"lost|loss|losing|bug|issue|problem|reproduce|recreate");
    // Tolerance for unknown words needs a firmer sign than the topic itself. A reproduce question
    // about a "blank" note is recognised, but "blank" is not in this list, so on its own it earns
    // no tolerance.
    const bool strong = (record && has(u"bug|report|details|issue|info|information")) ||
                        (reproduce && has(u"missing|disappear|disappeared|disappearing|vanish|lost|bug"));
    static const QSet<QString> words =
        vocabulary({reportWords,
                    u"reproduce recreate replicate repeat trigger reproducing recreating repro reproduced "
                    u"reproduces replay show walk through follow else see retrace reopen test copy reliable "
                    u"reliably scratch let try matter most go contain conditions setup"});
    if (!within(words, strong))
        return std::nullopt;
    // When both topics match, the purpose decides. "What details should i include to reproduce the
    // bug" matches record through "include" and "details", and reproduce through "reproduce" and
    // "bug"; "to reproduce" shows that recording is what is asked, so the result is 0. Without
    // such a phrase the question stays ambiguous and gets no topic.
    if (record && reproduce) {
        if (has(u"to reproduce|to recreate|can reproduce|can recreate|could reproduce|could recreate"))
            return 0;
        return std::nullopt;
    }
    if (record)
        return 0;
    if (reproduce)
        return 1;
    return std::nullopt;
}

// Vietnamese counterpart of report(), with the same numbers: 0 for what to record, 1 for
// reproducing, 2 for screenshots.
std::optional<int> Question::baoLoi() const {
    if (has(u"anh chup man hinh|anh man hinh|anh chup cua khach|hinh chup man hinh|chup man hinh|anh chup|hinh "
            u"chup")) {
        // Mentioning a screenshot is not enough; the question must also speak of hiding, sharing,
        // protecting or asking leave. Otherwise it gets nothing rather than falling through to the
        // topics below.
        if (!has(u"che|an|xoa|lam mo|chia se|gui|bao ve|khong lo|xin phep|bao mat|dinh kem|cat|giau|luu y|bao "
                 u"ve|rieng tu|xin y kien"))
            return std::nullopt;
        // "va" means "and", so a screenshot question that joins two things is turned down here,
        // along with requests to send the picture or do the work for the learner.
        if (has(u"va|gui cho khach|gui cho toi|gui anh di") ||
            has(u"giup toi|giup minh|giup em|ho toi|ho minh|ho em|gium|dum|ban lam|ban co the che|ban co the dinh "
                u"kem"))
            return std::nullopt;
        // A question that opens with the sharing verb and asks whether that is allowed.
        const QString& p = phrase();
        // phrase() starts with a blank, so the blanks around each verb make this match a whole
        // first word. " gui anh chup man hinh duoc khong " opens with " gui " and contains "duoc
        // khong", so the next check gives nothing.
        const bool opensWithSharing = p.startsWith(u" gui "_s) || p.startsWith(u" chia se "_s) ||
                                      p.startsWith(u" chuyen "_s) || p.startsWith(u" dinh kem "_s);
        if (opensWithSharing && has(u"duoc chu|duoc khong"))
            return std::nullopt;
        static const QSet<QString> words =
            vocabulary({baoLoiWords,
                        u"anh chup man hinh khach hang rieng tu ca nhan ten ma che an xoa mo di chia se gui bao ve "
                        u"khong lo tiet xin phep an toan kem chuyen nguoi khac bat ky nhay cam dinh mat giau dung "
                        u"that nhu nao cat luu y bao mat"});
        if (within(words, has(u"che|an|lam mo|giau|quyen|rieng tu|xin phep|thong tin")))
            return 2;
        return std::nullopt;
    }
    static const QSet<QString> words =
        vocabulary({baoLoiWords,
                    u"tai hien lap tao mo phong thu chi cho moi nguoi xem buoc tinh trang bi theo dung mau khien "
                    u"lam minh hoa bieu dien bat dau lan nua duoc khong"});
    // Checked before the topic is known, so one vocabulary serves both remaining topics.
    if (!within(words, has(u"bao loi|bao cao|ghi chu|ban nhap|thong tin|chi tiet|moi truong")))
        return std::nullopt;
    const bool record =
        has(u"dien|ghi lai|ghi chep|luu lai|bao cao|mo ta|liet ke|thu thap|dua vao|cung cap|bao loi|can ghi|nen "
            u"ghi|phai ghi|ghi nhung|ghi thong tin|ghi chi tiet|can nhung|can thong tin") &&
        has(u"gi|nao|thong tin|chi tiet|du lieu|moi truong|cai dat");
    // There are two ways to qualify. General how-to phrases such as "lam sao" count only beside a
    // note or draft that is blank or lost. Explicit words for repeating, such as "tai hien" or
    // "cac buoc", need no symptom, and there the plain word "loi" may stand in for the note.
    const bool reproduce =
        (has(u"ghi chu|ban nhap") &&
         has(u"trong tron|trong khong|trang|rong|bi trong|trong rong|mat het|mat chu|bien mat") &&
         has(u"lam sao|lam the nao|lam cach nao|lap lai|thay lai|tao lai|thu lai|thu the nao")) ||
        (has(u"ghi chu|ban nhap|loi") &&
         has(u"tao lai|thay lai|ho tro thay|thao tac|tai hien|lap lai|tai tao|mo phong|thu lai|chi cho|cho moi nguoi "
             u"thay|cac buoc|khien|lam mat|xay ra lai|lan nua|gap lai|thu lai|gay ra|lap lai duoc"));
    if (!reproduce)
        return record ? std::optional<int>(0) : std::nullopt;
    // If both topics match, reproducing wins unless the question says the recording serves it.
    // "can ghi thong tin gi de tai hien loi" has "can ghi" with "thong tin", and "loi" with "tai
    // hien", and "de tai hien" turns it into 0. This differs from report(), which gives nothing
    // for an undecided overlap.
    if (record && has(u"de tai hien|de lap lai"))
        return 0;
    return 1;
}

// Returns 0 for checking the saved value after reopening, 1 for testing a save that fails, and 2
// for whether a closed editor proves the save. The order is 2, then 1, then 0, because the last
// topic has the broadest phrases.
std::optional<int> Question::persistence() const {
    // Only phrases that make "store" a shop are listed. The bare word stays usable as a verb, as
    // in "store the title".
    if (has(u"a store|the store|my store|a shop|the shop|restaurant|cafe|bank|business|failed login|account|sign "
            u"out|log me out"))
        return std::nullopt;
    const bool closing =
        has(u"editor|window|form|edit screen") &&
        has(u"close|closed|closes|closing|shuts|shut|shutting|dismissed|disappears|disappear|gone|went away|goes "
            u"away|vanishes|dismiss");
    const bool failedSave =
        has(u"save|saving|write|writes|store|storage|saving data") &&
        has(u"rejected|rejects|refused|refuses|failed|failure|fails|fail|lost|dropped|drop|discard|discarded|"
            u"discards|ignore|ignored|doesn't work|not saved|wrong|doesn't stick|never saved|doesn't save|isn't "
            u"saved|broken|goes missing|dropping|never reaches|not saving|loses|doesn't persist|not persist|doesn't "
            u"get saved|disabled|disable|turn off|discarding");
    // Words like "make" and "create" are very general, so this flag counts only together with
    // failedSave. "Make sure the saved title matches after i reopen the draft" sets it, yet has no
    // failure word and goes on to topic 0.
    const bool simulate =
        has(u"simulate|mock|force|fake|reproduce|trigger|model|make|mimic|drop|discard|break|"
            u"pretend|set up|test what happens|create|cause|disable|turn off");
    // A question about a closing editor is decided entirely in this block, even if it also
    // mentions a failed save.
    if (closing) {
        static const QSet<QString> words = vocabulary(
            {persistenceWords,
             u"screen disappear close closed closes closing shuts shut shutting dismissed disappears enough "
             u"sufficient insufficient proof proves mean means tell pass passes guarantee trust rely evidence not "
             u"without false positive actually properly gone counts count indicate sign alone automatically "
             u"necessarily mistaken mistakenly nothing wasn't didn't doesn't went through done edit away can't were"});
        // "Does the editor closing prove the draft was saved" has "editor", the proof word "prove"
        // and no excluded word, so it gives 2. Mentions of reopening, asserting or simulating are
        // refused, since they belong to the other two topics. The second list removes real windows
        // and other kinds of forms, such as "glass" or "registration".
        const bool holds =
            has(u"editor|edit|saving|saved|save|test|draft|changes|note|write|data|enough|sufficient") &&
            !has(
                u"browser|glass|house|room|tax|registration|application form|bedroom|door|kitchen|open window|sign "
                u"up|login|popup|tab") &&
            has(u"enough|sufficient|insufficient|proof|prove|proves|mean|means|tell|pass|passes|guarantee|confirm|"
                u"trust|rely|evidence|sure|count|know|check|indicate|saved|sign") &&
            !has(u"reopen|reopening|assert|simulate") && within(words, has(u"editor|saved|save|pass|saving|draft"));
        return holds ? std::optional<int>(2) : std::nullopt;
    }
    // A failed save alone doesn't settle the topic; it needs a word for staging the failure or for
    // testing it. Otherwise the question goes on to the reopening check.
    if (failedSave && (simulate || has(u"test a|test the|test for|test if|testing"))) {
        static const QSet<QString> words = vocabulary(
            {persistenceWords,
             u"rejected rejects refused refuses failed failure fails fail lost dropped drop discard discarded "
             u"discards ignore ignored doesn't isn't work not never wrong going goes missing broken simulate mock "
             u"force fake reproduce trigger model mimic break writes during fixture deliberately pretend silently "
             u"simulate cause create set up disable turn off throw away purpose on purpose simulate backend "
             u"discarding dropping reaches"});
        // Asking what to assert is a different matter from causing the failure, so such a question
        // gets nothing. Once inside this block, a mismatch does not fall through to topic 0.
        if (!has(u"assert|assertion") && within(words, simulate && has(u"save|write|writes|saving")))
            return 1;
        return std::nullopt;
    }
    static const QSet<QString> words =
        vocabulary({persistenceWords,
                    u"expect go come return next load loading present there correctly properly should be "
                    u"looking"});
    // "open" or "load" counts only with "again" or "back", though they need not be adjacent. Words
    // such as "saved", "persisted" and "assert" count without any reopening.
    const bool reopening =
        (has(u"open|opens|opened|load|reload") && has(u"again|back")) ||
        has(u"reopen|reopened|reopening|saved|after saving|opening again|open it again|open the draft again|test "
            u"assert|test check|test verify|test validate|test compare|save test|test assertion|test "
            u"assertions|persisted|stored|go back|come back|back in|back to|once i open|save worked|successful "
            u"save|after i save|was saved|assert");
    // "assert" is in this list and in the one for reopening, and it is also a strong sign. So
    // "what should the test assert" meets all the phrase conditions with that one word and gives
    // 0.
    const bool holds =
        has(u"assert|assertion|assertions|verify|check|checking|compare|validate|look for|look at|expect|persist|"
            u"survive|see|match|prove|confirm|make sure|know|tell") &&
        reopening && within(words, has(u"saved|draft|test|assert|title|value|record|note|editor|field"));
    return holds ? std::optional<int>(0) : std::nullopt;
}

// Vietnamese counterpart of persistence(), with the same numbers: 0 for reopening and checking, 1
// for a failed save, 2 for the closed editor.
std::optional<int> Question::luu() const {
    if (has(u"cua hang|mo lai cua|mo lai quan|nha hang|hay gui|roi gui"))
        return std::nullopt;
    // Without diacritics "dong" can be "đóng" (close) but also "đồng" or "động", so it counts only
    // beside a word for the window or editor.
    const bool closing = has(u"cua so|trinh sua|trinh soan thao|trinh chinh sua|man hinh|khung sua|khung soan thao") &&
                         has(u"dong|tat|bien mat|thoat");
    if (closing) {
        // Rejects real windows and rooms, questions that never ask whether closing proves
        // anything, and those about reopening or simulating. The order inside the condition
        // doesn't matter, as each part leads to the same result.
        if (has(u"phong|kinh|nha|trinh duyet|van phong|dieu hoa|mua|gio lanh|chong|bieu mau") ||
            !has(u"du|chung minh|dam bao|chac|bang chung|co nghia|ket luan|xem nhu|dua vao|dua tren|da luu|luu "
                 u"thanh cong|bao dat|qua bai|da duoc ghi|tin|nghia la|biet") ||
            has(u"mo lai|mo phong|gia lap"))
            return std::nullopt;
        static const QSet<QString> words =
            vocabulary({luuWords,
                        u"cua so trinh sua chinh soan thao dong ma du chung bang nghia ket luan khong an toan tat bien "
                        u"mat man hinh khung dat qua tin loi tu dong thoat chan roi duoc moi dua vao"});
        if (within(words, has(u"cua so|trinh sua|trinh chinh sua")))
            return 2;
        return std::nullopt;
    }
    static const QSet<QString> failWords =
        vocabulary({luuWords,
                    u"mo phong gia lap tao loi that bai khong thanh cong bi bo qua lan tinh huong hien hong chan ep "
                    u"xuong co gay thu nghiem choi chu dong trong may"});
    // Needs an act of saving, a failure and a word for staging or testing it. The vocabulary check
    // is part of the condition, so a mismatch moves on to topic 0 here, whereas persistence()
    // stops at this point.
    if (has(u"luu|ghi du lieu|lan ghi|ghi xuong|khong ghi") &&
        has(u"loi|that bai|khong thanh cong|bi bo qua|khong luu|khong ghi|hong|mat du lieu|bi chan|tu choi") &&
        has(u"mo phong|gia lap|tao|thu|kiem thu|kiem truong hop|test|tai hien|gia su|lam cho|ep|co tinh") &&
        within(failWords, has(u"mo phong|gia lap|kiem thu|test|tao loi")))
        return 1;
    static const QSet<QString> words = vocabulary({luuWords, u"chung assert xong quay"});
    // "kiem tra ban nhap sau khi luu" has the checking phrase "kiem tra" and the moment "sau khi
    // luu", and "ban nhap" counts as a strong sign, so it gives 0 if within() agrees.
    const bool holds =
        has(u"kiem tra|doi chieu|so sanh|xac minh|xac nhan|xem|kiem chung|dam bao|con|giu nguyen|hien thi|biet|"
            u"assert") &&
        has(u"mo lai|kiem thu|test|da luu|sau khi luu|luu xong|quay lai|tai lai|luu dung|mo len lai") &&
        within(words, has(u"ban nhap|ghi chu|kiem thu|test|du lieu|gia tri|tieu de"));
    return holds ? std::optional<int>(0) : std::nullopt;
}

// Returns 0 for a receipt from another place, 1 for a receipt that can't be found, and 2 for when
// a timed-out request may be sent again. Questions on refunds, expenses, printing and the like are
// dropped first, because they share the word "receipt" but not the subject.
std::optional<int> Question::receipt() const {
    if (has(u"return|claim|expenses|exchange|printer|print|reprint|paper|tax|warranty|discount|expense|reimburse|"
            u"reimbursement|price|coupon|shipping|refund|returns|redeem|damaged|gift|bank|passport|invoice"))
        return std::nullopt;
    // Plain "send" or "submit" is no retry; the phrase must carry the repetition, as "send it
    // again" or "another attempt" does.
    const bool retry =
        has(u"retry|retrying|repeating|resend|resending|resubmit|resubmitting|try again|send again|send it "
            u"again|send the request again|send my request again|submit again|submit it again|submit the request "
            u"again|another attempt|send a second time|send it a second time|try once more|try sending again");
    // Inner apostrophes are kept, so "don't" and "do not" are different words and both spellings
    // have to be listed.
    const bool absent =
        has(u"absent|absence|lack of|no receipt|no confirmation|no proof|no evidence|no record|no sign|can't "
            u"find|can't see|can't locate|can't get|cannot|unable|never|missing|came up empty|empty "
            u"handed|haven't|hasn't|don't have|didn't|lost|without|not received|nowhere|isn't there|has not|have "
            u"not|doesn't arrive|nothing|don't get|don't see|don't receive|do not have|do not see|lack");
    // A retry phrase skips the receipt topics even when a receipt is mentioned.
    if (has(u"receipt|receipts|confirmation|proof|evidence") && !retry) {
        // Here "missing" concerns something left off the receipt. It has to be ruled out before
        // the word is read as a missing receipt.
        if (has(u"missing from|missing on|receipt is missing the|receipt is missing a|missing a|missing the|missing "
                u"information|missing items"))
            return std::nullopt;
        const bool other = differentLocation();
        static const QSet<QString> otherWords =
            vocabulary({receiptWords,
                        u"other another different wrong elsewhere store shop branch location restaurant cafe "
                        u"outlet site belongs comes came lists names work name printed issued says place instead "
                        u"but amount same listed different store's branch's despite doesn't not"});
        // The two receipt topics exclude each other. If a question speaks both of another place
        // and of an absent receipt, neither returns, and without a retry phrase it ends with
        // nothing.
        if (other && !absent && within(otherWords, has(u"receipt|confirmation")))
            return 0;
        static const QSet<QString> absentWords =
            vocabulary({receiptWords,
                        u"no can't cannot unable never missing haven't hasn't don't didn't lost without not "
                        u"arrives arrive arrived yet absent available nowhere found nothing hear response reply "
                        u"come came through waiting isn't lacks lack doesn't anywhere looked everywhere empty "
                        u"handed move turns receiving gone conclusion infer automatically definite definitely"});
        // Phrases such as "on the receipt", "date" or "name" point to details printed on it, so
        // they block the absent topic.
        if (absent && !other &&
            !has(u"on the receipt|on my receipt|on this receipt|receipt number|date|name|missing amount") &&
            within(absentWords, has(u"receipt|confirmation|proof")))
            return 1;
    }
    if (!retry)
        return std::nullopt;
    // "confirmation" is not in these lists, so a retry question may still mention that no
    // confirmation came.
    if (has(u"notification|alert|reminder|notice|report|file|photo|screenshot") ||
        has(u"receipt|receipts|proof|evidence|another store|different branch|what if"))
        return std::nullopt;
    // Exactly one retry word, counting repeats.
    static const QSet<QString> retryVerbs =
        vocabulary({u"retry retrying repeating resend resending resubmit resubmitting try send submit attempt"});
    // Counts over words(), which keeps duplicates, and not over content(). "Should i try to
    // resend" has "try" and "resend", which makes 2, so it is refused; "try sending again" makes
    // 1, because "sending" is not in the set.
    int retryWords = 0;
    for (const QString& word : words())
        retryWords += retryVerbs.contains(word) ? 1 : 0;
    if (retryWords != 1)
        return std::nullopt;
    static const QSet<QString> words = vocabulary(
        {u"retry retrying repeating repeat decide establish takes too limit save resend resending resubmit "
         u"resubmitting another attempt yet try send sending submit submission original request timed times timeout "
         u"time out timing operation response long wait waiting allowed okay during following expired doing hear "
         u"heard nothing no reply second more again soon check verify ensure confirm avoid duplicate pressed clicked "
         u"button click hit press keep network server failed fails doesn't respond"});
    // Asks for a question about permission or timing and for a sign of waiting or safety. "Can i
    // retry after the timeout" has "can i" and "timeout" and gives 2 if within() agrees; "how do i
    // retry" lacks the second part. "when", "how long", "how soon" and "before" are in both lists,
    // so one of them can satisfy both.
    const bool holds =
        has(u"when|how long|how do|how can|is another|can i|can we|could i|could we|may i|may we|should i|should "
            u"we|is it|would it|am i|are we|how soon|before|what must|what should|what do") &&
        has(u"when|timeout|too long|time limit|timed out|times out|time out|timing out|safe|allowed|how long|how "
            u"soon|no response|no reply|before|nothing back|waiting|expired|doesn't respond|no confirmation|heard "
            u"back|timed out|no answer") &&
        within(words, has(u"timeout|timed out|time out|times out"));
    return holds ? std::optional<int>(2) : std::nullopt;
}

// Vietnamese counterpart of receipt(), with the same numbers: 0 for another place, 1 for an absent
// receipt, 2 for sending again.
std::optional<int> Question::bienNhan() const {
    // "doi" on its own rejects the question, but it also occurs in "doi chieu" (compare) and "cho
    // doi" (wait), which are harmless. These are cut from a copy first, leaving phrase() untouched
    // for the later checks. Each is replaced by one blank so that the neighbouring words stay
    // apart: " cho doi bien nhan " becomes " bien nhan " and passes.
    QString copy = phrase();
    copy.replace(u" doi chieu "_s, u" "_s);
    copy.replace(u" cho doi "_s, u" "_s);
    if (copy.contains(u" doi "_s))
        return std::nullopt;
    if (has(u"tra lai hang|chi phi|bao hanh|giam gia|thue|may in|in lai|doi mau|khuyen mai|tich diem|mat hang|mua "
            u"hang|hoan tra|doi san pham|hang loi|phieu mua"))
        return std::nullopt;
    const bool retry =
        has(u"gui lai|thu lai|lap lai yeu cau|gui yeu cau lai|gui lan nua|gui them lan nua|gui lan thu "
            u"hai");
    if (has(u"bien nhan|bien lai|hoa don|phieu xac nhan|bang chung|xac nhan|chung tu") && !retry) {
        // "thieu" directly before the receipt word means that the receipt itself is lacking. Any
        // other "thieu" is taken as something lacking on the receipt, and the check below drops
        // the question.
        const bool missingReceipt =
            has(u"thieu bien nhan|thieu bien lai|thieu hoa don|thieu phieu xac nhan|thieu bang chung");
        if ((has(u"thieu") && !missingReceipt) ||
            has(u"tren bien nhan|tren bien lai|tren hoa don|khong co ten|khong co ma|khong co so|khong ghi|bi mo|mat "
                u"chu|mat so"))
            return std::nullopt;
        const bool other = differentLocation();
        const bool absent =
            missingReceipt ||
            has(u"tim khong ra|chang ra|khong tra duoc|chua tra duoc|khong co|chua co|khong tim|chua tim|khong "
                u"thay|chua thay|chua nhan|khong nhan|bi mat|mat bien|mat hoa|khong kiem|chang thay");
        static const QSet<QString> otherWords =
            vocabulary({bienNhanWords,
                        u"khac sai nham quan hang chi nhanh dia diem nha thuoc cua ghi noi co so dung tinh chap "
                        u"nhan trung khop nhung thay ten in tu quan quyet dinh coi giong nhau chuoi ban diem doi "
                        u"chieu duoc"});
        // As in receipt(), a question that is both about another place and about an absent receipt
        // matches neither topic.
        if (other && !absent && within(otherWords, has(u"bien nhan|bien lai|hoa don")))
            return 0;
        static const QSet<QString> absentWords =
            vocabulary({bienNhanWords,
                        u"tim hoai mai tinh mat bi thieu nhin phan hoi tiep tuc chang kiem duoc dau ca bat ky nao "
                        u"den tra ve cho doi chu gui bay gio"});
        if (absent && !other && within(absentWords, has(u"bien nhan|bien lai|hoa don")))
            return 1;
    }
    static const QSet<QString> words = vocabulary(
        {u"gui thu lai lap yeu cau lan nua bao gio het thoi gian cho qua han timeout an toan khong phan hoi giao dich "
         u"don hang doi di nhan tra loi thay gi dau im lang lau moi nut bam nhan duoc tranh trung lap kiem tra xac "
         u"dinh them hai ket noi bao loi he thong qua bi xong hoi am dieu kien phia dau"});
    // Reached by receipt questions that matched nothing above as well, so retry has to be tested
    // here. Receipt words rule the topic out, and so do commands such as "gui lai di" and "gui lai
    // nhe". Without diacritics "thu" may be "thử" (try) or "thư" (letter), and phrases like "thu
    // moi" and "thu cua" are refused. What remains must ask about time or permission, and "khi
    // nao" or "co the" alone can satisfy both of those lists.
    const bool holds =
        retry && !has(u"thong bao|canh bao|loi nhac|bao cao|tai lieu|tep|hinh anh|anh chup") &&
        !has(
            u"bien nhan|bien lai|hoa don|bang chung|chi nhanh|lai thu|thu moi|thu cua|lai cho|lai don hang moi|gui "
            u"lai di|gui lai nhe|gui lai gui|thu lai gui|gui lai thu") &&
        has(u"khi nao|luc nao|bao gio|bao lau|dieu kien|co the|co nen|duoc khong|co duoc|nen|duoc phep|lam sao|truoc "
            u"khi") &&
        has(u"khi nao|luc nao|bao gio|bao lau|het gio|het thoi gian|qua han|timeout|an toan|co the|duoc khong|truoc "
            u"khi|khong thay phan hoi|khong co phan hoi|chua phan hoi|chua co hoi am|im lang") &&
        within(words, has(u"het thoi gian|het gio|timeout|qua han"));
    return holds ? std::optional<int>(2) : std::nullopt;
}

}  // namespace PartnerFollowUp
