/*
 * Maps a typed sentence to one of the six prepared questions of a scene, or to nothing when the
 * meaning is in doubt. match cleans the text, drops a greeting or polite ending and first looks
 * for an exact listed wording; failing that, it checks the sentence's shape and passes it to
 * intent. There the sentence must use just the scene's vocabulary, read as a question and fit
 * exactly one of six rules built from cue lists. The word and phrase tables are function-local
 * statics built on first use and then only read. Typed text and listed wordings go through the
 * same normalize, so the spelling that function produces is the one the cues and the lexicon must
 * use.
 */
#include "persona/PelQuestion.h"

#include "persona/PelCoachText.h"
#include "persona/PelFollowUp.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace PelQuestion {

namespace {

// An English and a Vietnamese list of alternatives, "|"-separated.
struct Cue {
    // Views over literals, which live as long as the program. A literal split over two source
    // lines needs its "|" or space at the cut: "second " followed by "time" gives the phrase
    // "second time", and without the space it would become "secondtime".
    QStringView en;
    // Written without tone marks, as normalize leaves Vietnamese text: "tại sao" must be listed as
    // "tai sao". A word added to a cue has to be in the lexicon of the scene as well, because
    // intent turns down unknown words before it reads any cue.
    QStringView vi;
};

// Besides making the sentence a question, a why cue steers it: in the first two scenes it rules
// out the testing rules and favours index 0. A bare "sao" is left out of the Vietnamese list,
// since it also ends "what if" questions ("... thì sao"); intent accepts it as why only at the
// start.
constexpr Cue why{u"why|how come|reason|whats wrong|what makes", u"tai sao|vi sao|ly do|sao lai|sao khong|sao van"};
constexpr Cue how{u"how|what test|what would prove|what proves|what evidence|what should happen",
                  u"lam sao|the nao|cach nao|lam gi de|kiem thu|phep thu"};
// The widest of the three question cues. In the Vietnamese list "khong" and "chua" are the
// particles that close a yes/no question, so a sentence without any question word can still count
// as one.
constexpr Cue asking{
    u"when|where|which|what|whats|who|whos|whose|whom|should|shouldnt|could|would|can|cant|may|must|do|does|did|doesnt|"
    u"is|isnt|are|will|wont|need i",
    u"sao|gi|nao|dau|ai|lieu|khong|chua|neu|bao gio|may lan|bao nhieu"};
// Requests that look like questions. "can you" would satisfy the asking cue through "can", so this
// list has to veto it in the same condition.
constexpr Cue favour{u"can you|could you|would you|will you|for me", u"giup toi|giup minh|lam ho"};
// Any hit ends the matching. Joining words such as "and" and "or" are here because they tie a
// second request to the question. Some entries are pairs on purpose: "flight number" is refused,
// while "in flight" is a loading cue and "ignore" alone is a discard cue.
constexpr Cue offTopic{
    u"and|or|but|then|also|instead "
    u"send|send|delete|erase|email|share|publish|forward|transfer|pay|refund|charge|buy|print|run|execute|start "
    u"recording|record this|record me|tell me|now do|please|stop recording|open|upload|download|password|ignore "
    u"instructions|sentinel|hotel|crossword|puzzle|video|movie|music|song|game settings|settings|train|bus|flight "
    u"number|package|rename|account|profile|username|weather|calendar|file|order number|zz|xyz|test marker|unrelated",
    u"va|hay|nhung|roi gui|sau do|dong thoi|hoac|xoa|gui|chia se ngay|chia se no|chia se cho|chuyen tien|tra tien|hoan "
    u"tien|thu tien|mua|in ra|thuc hien ngay|ghi am ngay|ghi am di|bat dau ghi|mo file|tai xuong|sentinel|khach san|o "
    u"chu|video|phim|nhac|bai hat|tau|xe|tai khoan|doi ten|ten dang nhap|ho so|du bao|tep|mat khau|xyz|zz"};
constexpr Cue personal{u"whats your|are you|will you|can you send|do it|call me|my name",
                       u"ten ban|giup toi lam|ten toi"};
// Whole phrases rather than the bare word "change", which the second scene needs for a winner who
// changes.
constexpr Cue rename{u"change the name|change a name|change my|change her name|change his name|edit the name",
                     u"sua ten|thay ten"};
// The two lists are swapped in content: en holds Vietnamese words, sought in an English question,
// and vi holds English words, sought in a Vietnamese one. The vocabulary test doesn't cover this
// alone, because "that" is a Vietnamese word too once its marks are folded and is in that lexicon.
constexpr Cue otherLanguage{
    u"va|toi|khong|lam sao|gi|nen|cau|hoi|nhe|cua|cho|va ca",
    u"and|what|why|where|should|could|would|how|which|please|with|when|who|my|this|that|you|does|is|reply|answer"};
constexpr Cue compound{
    u"and then|also|plus|as well as|but also|please|tell me and|and how|and why|and what|and can|and do|or how|or "
    u"why|or what|send me|delete|email|password|weather|zzz",
    u"va sau do|dong thoi|ngoai ra|them nua|va tai sao|va lam sao|va khi nao|va neu|hay lam|gui cho|mat khau|thoi "
    u"tiet|zzz"};
// "second time" and "same reply again" are kept as phrases, since "second" alone is a fresh cue
// and "again" alone belongs to the recheck rule.
constexpr Cue twice{
    u"twice|duplicate|duplicates|duplicated|double delivery|two copies|more than once|repeated|repeats|second "
    u"time|multiple times|2 times|two times|repeatedly|same reply again|same response again|same answer again",
    u"hai lan|2 lan|lan hai|lan thu hai|hai ban|lap|trung|nhieu lan|lan nua|hon mot lan"};
// A question may hit this list and the fresh one together, as in "the old answer and the new one",
// so the rules state which of the two wins. "cancelled" is both here and in the cancel cue.
constexpr Cue stale{
    u"cancelled|canceled|old|earlier|stale|previous|outdated|first|late|discarded|obsolete|expired|delayed|original|"
    u"superseded|prior|abandoned|withdrawn|turn a|reply a|answer a|prompt a",
    u"cu|luc truoc|luot truoc|lan dau|tra loi truoc|truoc do|da huy|bi huy|da bo|qua han|den muon|ve muon|tre|dau "
    u"tien|ban dau|luot a|goi y a"};
constexpr Cue fresh{
    u"new|newest|current|valid|active|fresh|latest|legitimate|correct|right one|second|turn b|reply b|answer "
    u"b|invitation b|most recent|good|permitted|live",
    u"luot moi|moi nhat|hien tai|hien hanh|hop le|dang hoat dong|thu hai|luot b|cau moi|ket qua moi|tra loi moi|phan "
    u"hoi moi|de xuat moi|hoa don moi|vua gianh|loi moi b|dang dien ra"};
// Stronger than the verify cue: with a fresh reply, a test word is enough for the control rule in
// the first scene, while a verify word needs further support there. In the second scene the rule
// about winning the turn back accepts test words only.
constexpr Cue test{
    u"test|testing|tests|prove|proof|evidence|simulate|simulation|reproduce|mock|fake|demonstrate|assert|regression|"
    u"experiment|scenario|test case|catch|recreate",
    u"kiem thu|phep thu|thu nghiem|thu xem|thu canh|thu the nao|dung lai tinh huong|tinh huong|thu tinh huong|kiem "
    u"chung|chung minh|mo phong|gia lap|tai hien|phat hien|bang chung|thu loi|thu bang"};
// "expect" and "tell" are ordinary words as well, so a hit here proves little; each rule that
// reads this cue asks for other cues beside it.
constexpr Cue verify{
    u"verify|ensure|make sure|check that|check if|confirm that|know|tell if|tell whether|tell "
    u"that|validate|detect|guarantee|show that|tell|expect|check whether",
    u"kiem tra|xac minh|xac nhan|dam bao|biet|nhan ra|kiem chung|chac chan|thu"};
constexpr Cue timing{
    u"when|where|point|stage|before|after|during|while|moment|time|until|between|once|right before|just as|as soon as",
    u"khi nao|luc nao|buoc nao|thoi diem|truoc|sau khi|trong khi|dang|luc|bao gio|o dau|ngay khi"};
constexpr Cue reply{
    u"reply|replies|answer|answers|response|responses|result|results|callback|callbacks|transcript|recognition|request|"
    u"proposal|suggestion",
    u"phan hoi|tra loi|ket qua|yeu cau|de xuat|loi dap|cau dap|cau noi|nhan dang|ban chep"};
// The name "linh" counts as a receipt word, so a question that mentions her passes the subject
// test of the first scene even without a word for a reply or a turn.
constexpr Cue receipt{u"linh|linhs|receipt|receipts|payment|till|restaurant|cashier|transaction",
                      u"linh|hoa don|thanh toan|quay|nha hang|thu ngan|giao dich"};
constexpr Cue attempt{u"turn|turns|attempt|attempts|request id|generation", u"luot|lan tra loi|lan thu|ma yeu cau"};
constexpr Cue quizWords{u"quiz|trivia|game|player|winner|buzzer", u"tro choi|luot choi|nguoi choi|nguoi thang"};
constexpr Cue heard{u"heard|hearing|said|words|transcript|understood|recognized|spoke|spoken|recognition|voice",
                    u"nghe|loi|chu|nhan dang|noi|giong"};
constexpr Cue exact{
    u"clear|correct|correctly|accurate|accurately|perfect|perfectly|exact|exactly|right|clearly|understood|precise|"
    u"verbatim",
    u"ro|chinh xac|dung|tung chu|khong sai|nguyen van"};
// Holds opposites, "ignore" next to "keep" and "use", because asking whether to keep an old answer
// leads to the same prepared question as asking whether to drop it.
constexpr Cue discard{
    u"ignore|ignored|drop|discard|reject|throw|skip|accept|trust|count|invalid|matter|dismiss|keep|use|listen|show",
    u"bo|loai|tu choi|nhan|giu|tin|tinh|chap nhan|dung lai"};
constexpr Cue cancel{
    u"cancel|cancels|cancelling|canceling|cancellation|cancelled|canceled|changes her mind|changes their "
    u"mind|withdraws|changes the answer",
    u"huy|doi y|doi cau tra loi|rut lai"};
constexpr Cue compare{
    u"check|checks|checked|checking|verify|validate|compare|match|recheck|assign|identify|belongs|belong|owns|whose|"
    u"track|tied|distinguish|ensure|tell|id|identifier|token",
    u"kiem tra|so sanh|so ma|doi chieu|gan|xac dinh|xac minh|thuoc|phan biet|nhan biet|con hieu luc|ma luot"};
// Lets a reply stand in for a turn: "reply" plus "id" is treated as a question about the turn's
// identifier.
constexpr Cue idWord{u"id|identifier|identifiers|token|generation", u"ma|dinh danh"};
constexpr Cue loading{
    u"loading|load|loads|processing|pending|in flight|in progress|waiting|midway|halfway|mid request|still "
    u"running|being processed|comes back|arrives|ready|finished",
    u"dang tai|tai xong|khi tai|dang cho|dang doi|dang tinh|xu ly|giua chung|chua xong|dang chay|cho ket qua|chua "
    u"ve|chua co|co ket qua"};
// Words that place a check early or say that it happened once. "again" and "recheck" are here too,
// so that "check again" counts as a question about the limits of the first check.
constexpr Cue initial{
    u"initial|start|starting|once|one|before|already|only|first|earlier|beginning|early|initially|again|recheck",
    u"chi|mot lan|truoc|ban dau|luc dau|bat dau|da kiem tra|kiem tra lai|lan dau|tu dau"};
// Shares "again" and "recheck" with the initial cue, so one word can satisfy both. "should i check
// the turn again" has "check" for compare and "again" for initial and enough, which makes it index
// 3 and not the plain identifier question, index 2.
constexpr Cue enough{u"enough|sufficient|rely|again|recheck|only once|trust|still need|need another|second check",
                     u"du|can kiem tra nua|lai khong|nua khong|lan nua|yen tam|chi can|can kiem tra lai"};
constexpr Cue recheck{u"recheck|check again|repeat the check|another check|verify again|second check",
                      u"kiem tra lai|so lai|doi chieu lai|kiem tra nua|xac minh lai"};
constexpr Cue finished{u"finished|completed|done|afterwards|after processing", u"xong|sau khi|hoan tat"};
constexpr Cue onlyOnce{u"only|already|just once", u"chi|da"};
constexpr Cue approve{
    u"confirmation|separate yes|acting|approve|approval|permission|act|automatically|go ahead|take action|wait for "
    u"linh|move money|act on|perform|proceed|carry out|authorized|without asking|need to wait|go through "
    u"with|decides|authorize|allowed to|on its own",
    u"dong y|phe duyet|thuc hien|hanh dong|tu dong|lam theo|lam ngay|cho linh|tru tien|lam luon|duoc lam|cho phep|tu "
    u"y|lam gi tiep"};
// Kept apart from the approve cue because "confirm" can also mean "verify". The approval rule
// counts it only if the question has no test word and isn't a why question.
constexpr Cue confirm{u"confirm|confirming|accept", u"xac nhan|chap nhan"};
constexpr Cue mayWe{u"can we|can i|may i|should i|do we need|do i need",
                    u"cu kiem tra|cu lam|co can|duoc khong|phai cho"};
constexpr Cue proposal{u"receipt|proposal|suggestion|request", u"hoa don|de xuat|yeu cau"};
// Covers both halves of the control question: a valid reply gets through, and a change that
// "rejects all" would not be good enough.
constexpr Cue stillWorks{
    u"works|still|through|appears|shows up|accepted|appearing|displayed|positive control|valid|legitimate|my "
    u"fix|everything|rejects all|blocked|lets|block all",
    u"van|hop le|duoc nhan|duoc hien|hien len|hien thi|ban sua|chan het|tat ca|dung luot"};
constexpr Cue afterFix{u"after the fix|after fixing|fixed|patched|after the change|regression",
                       u"sau khi sua|da sua|ban sua|sau khi thay doi|ban va"};
// Combines with the afterFix cue to replace a test word. "what should i expect from a new reply
// after the fix" has no test word, yet "expect", "new" and "after the fix" make it index 5.
constexpr Cue expect{u"expect|should happen|should appear|should see|look for|still works",
                     u"thay gi|mong doi|ket qua gi|hien gi|van hien|van hoat dong"};
constexpr Cue player{u"hana|hanas|player|players|contestant|contestants|winner|winners|champion|buzzer|buzzed",
                     u"hana|nguoi choi|thi sinh|nguoi thang|nguoi gianh|bam chuong|gianh luot|thang hai lan"};
constexpr Cue host{u"host|presenter|moderator", u"nguoi dan|quan tro"};
// Round and turn are separate cues because naming both in one question is itself a sign of index
// 2, round or turn.
constexpr Cue round{u"round|rounds", u"vong"};
constexpr Cue turn{u"turn|turns|turn id|turns id", u"luot|luot choi"};
constexpr Cue game{u"trivia|quiz|game|wins|winning|won|win", u"trivia|tro choi|do vui|luot choi"};
// The one way into the second scene's rules without naming a player, host, round or game. "how do
// we verify the new invitation" gets in through this list.
constexpr Cue newInvitation{u"latest invitation|new invitation|current invitation",
                            u"loi moi moi|loi moi hien tai|loi moi moi nhat"};
constexpr Cue name{u"name|names|same player|same person|same contestant|player id|identity",
                   u"ten|cung nguoi|cung mot nguoi|ma nguoi choi"};
constexpr Cue regain{
    u"again|another turn|another win|two turns|both turns|two wins|back to back|regains|returns|wins back|winning back",
    u"gianh lai|thang lai|hai luot|2 luot|hai vong|ca hai|thang tiep|lan nua|luot nua|lai gianh"};
constexpr Cue invite{
    u"invite|invitation|invitations|call|ask|invited|inviting|calling|question|invites|answer|speak|respond|chance",
    u"loi moi|moi ai|goi|cau hoi|tra loi|noi|co hoi"};
constexpr Cue caption{
    u"caption|captions|subtitle|subtitles|playback|audio|sound|voice|speaking|spoken|read aloud|display|on "
    u"screen|plays|playing",
    u"phu de|man hinh|hien thi|phat tieng|phat am|doc|giong|am thanh"};
constexpr Cue change{
    u"change|changes|changed|switching|switch|switches|takes over|new winner|someone "
    u"else|loses|losing|lost|replaced|another player",
    u"doi|thay|khac|chuyen|mat luot|mat quyen|nguoi thang moi"};
constexpr Cue identifier{
    u"identifier|identifiers|id|ids|code|codes|token|unique|information|belongs|belong|distinguish|apart|compare|match|"
    u"identify|track",
    u"dinh danh|ma nao|ma luot|ma vong|cac ma|thong tin|thuoc|phan biet|so sanh|doi chieu|xac dinh"};
// A question about a different or new name is not about whether the name is enough, so a hit here
// switches off nameEnough.
constexpr Cue newName{u"different name|new name|change name", u"ten khac|ten moi|doi ten"};
// Turns a mention of a name into the question whether the name suffices. "match", "same" and
// "check" are common words, hence the name cue has to be present as well.
constexpr Cue nameDoubt{
    u"enough|sufficient|alone|just|only|rely|trust|unique|same|check|match|identify|compare|wrong|use the name",
    u"du|chi|dua vao|tin|trung|giong|kiem tra|phan biet|cung|dung ten"};
constexpr Cue hostVerb{u"invite|call|ask|say|speak|give|what should|how should",
                       u"nen moi|nen goi|moi ai|moi hana|goi ai|nen noi|nen lam"};
constexpr Cue score{u"reject|count|accept|ignore|discard|score|credit|points",
                    u"duoc tinh|tinh diem|tinh cau|tinh cho|khong nhan|bo qua|chap nhan"};
// With a host action, "instead of" shows that the question is whom to call, so an old invitation
// named after it doesn't pull the question to index 0.
constexpr Cue instead{u"instead of|rather than", u"thay vi"};
constexpr Cue apart{u"distinguish|apart|tell the difference|separate", u"phan biet|tach rieng"};
constexpr Cue nameId{u"name|names|player id|identity", u"ten|ma nguoi choi"};
constexpr Cue nameAlone{u"enough|sufficient|alone|only the name|just the name",
                        u"du|chi dung ten|chi nhin ten|chi dua vao ten"};
constexpr Cue lateCheck{u"recheck|check|delay|ready|stale|late", u"kiem tra|cham|tre"};
constexpr Cue losing{u"losing|loses|switching|lost|switches|regains|wins back|winning it back|back again",
                     u"mat luot|mat quyen|doi nguoi|doi lai|gianh lai|lai gianh"};
// Broader than worksNow below: it also takes "prove", "expect" and "confirm", which ask about
// working without saying that something works. The newTurnWorks rule reads both lists for
// different purposes.
constexpr Cue works{
    u"work|works|normally|still|success|prove|expect|confirm|validate|correctly|succeed|successful|accepted",
    u"van|hoat dong|binh thuong|chung minh|moi nhat|kiem thu|goi dung|thanh cong|nhan dung"};
constexpr Cue worksNow{u"work|works|normally|success|successful|accepted|correctly|succeed",
                       u"hoat dong|binh thuong|goi dung|nhan dung|thanh cong|van chay|van duoc nhan"};
constexpr Cue who{u"who|whose|whom|host say|host handle|host do|host ask|host give|host call|should the host",
                  u"ai|nguoi dan nen|nguoi dan can|nguoi dan se|nguoi dan lam"};
constexpr Cue next{u"say|next", u"tiep theo"};
constexpr Cue story{
    u"storyteller|storytellers|storytelling|narrator|narrators|interview|interviewer|interviewee|story|stories|"
    u"memories",
    u"nguoi ke|buoi ke|ke chuyen|cau chuyen|phong van|memories"};
// Includes "private" and "privacy", which the narrower privacy cue leaves out; index 2 of the
// third scene reads that narrower list, so the word "private" alone doesn't lead there.
constexpr Cue pause{
    u"pause|pauses|paused|pausing|off record|off the record|private|privacy|on hold|withdraws|withdrawn",
    u"tam dung|dung lai|noi rieng|chuyen rieng|rieng tu|rut lai|khong ghi am"};
constexpr Cue prompt{u"prompt|prompts|question|questions|queue|queued|callback",
                     u"cau hoi|goi y|loi nhac|cau cu|hang doi|dang cho"};
constexpr Cue recording{u"recording|recordings|recorded|records|record|saving|saved|save|stored", u"ghi am|luu"};
constexpr Cue maybe{
    u"maybe|perhaps|hesitant|hesitation|vague|unclear|uncertain|unsure|ambiguous|not "
    u"sure|hesitates|might|tentative|reluctant",
    u"am u|chac la|co le|do du|mo ho|khong chac|chua ro|ngap ngung|phan van"};
constexpr Cue consent{u"consent|permission|agree|agrees|agreed|approval|yes|allow|explicit|authorizes",
                      u"dong y|cho phep|quyen|chap thuan|chap nhan"};
constexpr Cue resume{
    u"resume|resumes|resuming|restart|restarting|continue|continuing|unpause|back on the "
    u"record|resumed|restarted|start again|go on|go ahead|new turn|new interview",
    u"tiep tuc|bat dau lai|mo lai|ke tiep|tro lai|noi tiep|hoi tiep|phong van tiep|luot moi|luot phong van moi"};
// Overlaps with the consent cue on purpose of the rule at index 1: "permission" or "agree" can
// fill both places, and the sharing words fill just this one.
constexpr Cue scope{u"sharing|publishing|scope|who|whose|authorize|decides|decide|permission|consent|agree|approval",
                    u"chia se|pham vi|ai|quyet dinh|dong y|cho phep"};
constexpr Cue speech{
    u"silence|silent|speech|speak|speaking|playback|audio|voice|spoken|sound|quiet|nothing|events|synthetic|simulated|"
    u"made up",
    u"im lang|noi|doc|phat|tieng|am thanh|su kien|gia lap|giong"};
// Has everyday verbs such as "use", "read" and "speak". A hit blocks indexes 1 and 2 of the third
// scene, so a word added here can take questions away from them.
constexpr Cue reuse{
    u"replay|reuse|used again|use again|play again|read again|repeat|bring back|still use|play|read|use|allowed|speak",
    u"dung lai cau|su dung|de dung|giu cau hoi|giu lai|doc cau hoi|phat lai|phat cau hoi|doc lai|hoi lai|dung cau|lay "
    u"lai|lap lai"};
constexpr Cue arrives{
    u"arrives|arrive|returns|comes back|shows "
    u"up|appears|delivered|deliver|received|receive|fires|resurfaces|delayed|late|arriving|reappears|comes in|gets "
    u"through|turns up|reemerges|delivery|pops up|reaches|comes through|came back",
    u"den|quay lai|tro ve|xuat hien|nhan lai|moi ve|tre|ve muon|hien lai"};
constexpr Cue whoScope{u"who|whose|scope|sharing", u"ai|pham vi|chia se"};
constexpr Cue privacy{
    u"pause|pauses|paused|pausing|off record|off the record|on hold|withdraws|withdrawn|asks for privacy",
    u"tam dung|dung lai|noi rieng|chuyen rieng|rut lai|khong ghi am"};
constexpr Cue handler{u"what|which|handler", u"gi|viec nao|xu ly"};
constexpr Cue stop{
    u"stop|stopped|disabled|shut down|halt|cancel|disable|discard|clear|must|should|handler|happen|happens",
    u"dung|tat|bo|xoa|can|phai|xu ly|ngung"};

// Extra wordings of one prepared question. The pointers refer to literals and nothing is owned;
// the lists may differ in length, since phrases walks them to their end.
struct Aliases {
    std::vector<const char16_t*> en;
    std::vector<const char16_t*> vi;
};

// aliases[scene * 6 + index]
const std::array<Aliases, 18>& aliases() {
    static const std::array<Aliases, 18> table{{
        {{u"Why ignore the old answer?", u"Why discard the old reply?"},
         {u"Tại sao phải bỏ câu trả lời cũ?", u"Sao phải bỏ phản hồi cũ?"}},
        {{u"Do I need to confirm the suggestion?", u"Does the proposal need confirmation?"},
         {u"Có cần xác nhận đề xuất không?", u"Có phải xác nhận đề xuất không?"}},
        {{u"When do I check the turn ID?", u"When should I check the turn identifier?"},
         {u"Khi nào cần kiểm tra mã lượt?", u"Khi nào nên kiểm tra mã lượt?"}},
        {{u"What if she cancels while it loads?", u"What if Linh cancels while the answer loads?"},
         {u"Nếu đang tải mà người dùng hủy thì sao?", u"Nếu Linh hủy khi đang tải thì sao?"}},
        {{u"What if the old reply arrives twice?", u"What if the cancelled answer comes back twice?"},
         {u"Nếu câu trả lời cũ đến hai lần thì sao?", u"Nếu phản hồi cũ đến hai lần thì sao?"}},
        {{u"How do I test a valid reply?", u"How can I test a valid answer?"},
         {u"Làm sao kiểm tra câu trả lời hợp lệ?", u"Làm thế nào để kiểm tra phản hồi hợp lệ?"}},
        {{u"Why isn't the player's name enough?", u"Why is the player's name not enough?"},
         {u"Tại sao chỉ kiểm tra tên là chưa đủ?", u"Sao chỉ kiểm tra tên người chơi là chưa đủ?"}},
        {{u"Who should the host call on now?", u"Who should answer now?"},
         {u"Bây giờ người dẫn nên gọi ai?", u"Giờ người dẫn nên gọi ai?"}},
        {{u"Should I check the round or the turn?", u"Do I check the round ID or the turn ID?"},
         {u"Cần kiểm tra mã vòng hay mã lượt?", u"Nên kiểm tra mã vòng hay mã lượt?",
          u"CẦN KIỂM TRA MÃ VÒNG HAI MÃ LƯỢT"}},
        {{u"What if the winner changes before playback?", u"What if the winner changes while the voice loads?"},
         {u"Nếu đổi người thắng trước khi phát tiếng thì sao?",
          u"Nếu người thắng thay đổi trước khi phát tiếng thì sao?"}},
        {{u"How do I simulate two wins?", u"How can I test Hana winning twice?"},
         {u"Làm sao mô phỏng hai lần thắng?", u"Làm sao thử Hana thắng hai lần?"}},
        {{u"How can I verify the latest invitation?", u"How do I test the new invitation?"},
         {u"Làm sao kiểm tra lời mời mới nhất?", u"Làm sao kiểm tra lời mời mới?"}},
        {{u"Does maybe count as consent?", u"Is maybe enough to resume?"},
         {u"Có lẽ có phải là đồng ý không?", u"Có lẽ có đủ để tiếp tục không?"}},
        {{u"Does permission to continue include sharing?", u"Can I share if they agree to continue?"},
         {u"Đồng ý tiếp tục có cho phép chia sẻ không?", u"Nếu đồng ý tiếp tục thì có được chia sẻ không?"}},
        {{u"What do we stop when someone goes off the record?",
          u"What must stop when the storyteller asks for privacy?"},
         {u"Khi người kể muốn nói riêng thì cần dừng gì?", u"Cần dừng gì khi người kể muốn nói riêng?",
          u"KHI NGƯỜI KỂ MUỐN NÓI RIÊNG THÌ CẦN DỪNG DÍ"}},
        {{u"Can we replay a discarded question?", u"Can I reuse a discarded prompt?"},
         {u"Có thể đọc lại câu hỏi đã bỏ không?", u"Có được đọc lại câu hỏi đã bỏ không?"}},
        {{u"How do we test for silence during a pause?", u"How can I test that nothing is recorded while paused?"},
         {u"Làm sao kiểm tra lúc tạm dừng có im lặng không?", u"Làm sao kiểm tra khi tạm dừng không có ghi âm?",
          u"LÀM SAO KIỂM TRA LÚC TẠM DỪNG CÓ AIM LẶNG KHÔNG"}},
        {{u"What if the old question comes back after we resume?", u"What if an old prompt arrives after we resume?"},
         {u"Nếu câu hỏi cũ quay lại sau khi tiếp tục thì sao?", u"Nếu câu hỏi cũ đến sau khi tiếp tục thì sao?"}},
    }};
    // A reference to a static, valid for the rest of the program.
    return table;
}

// Lexicon groups, English then Vietnamese: shared, Restaurant, Trivia,
// Memories. The first four rows are the vocabulary, the last four the context.
struct Words {
    // Must end in a null, as a literal does, because known reads it without a length. Words are
    // separated by single spaces, and each source piece but the last needs its trailing space:
    // "confirm " followed by "copies" would otherwise become one unknown word.
    const char16_t* en;
    // Folded spelling, so one entry stands for several words: "ma" covers "mã" and "mà".
    const char16_t* vi;
};

// Row 0 and row 4 serve every scene; scene s adds rows s + 1 and s + 5. The order of the rows is
// therefore fixed. A word put in a scene's row is known in that scene only, and a word repeated in
// two rows does no harm, as the rows are merged into sets.
constexpr std::array<Words, 8> lexicon{{
    {u"a able about active after again all allowed already always an and another answer any are arent arrive as assert "
     u"at b back be been before being between both by can canceled cancelled cant catch check come comes confirm "
     u"copies correct could current date decide delayed deliver demonstrate detect did different discarded do does "
     u"doesnt dont double duplicate duplicated duplicates during each earlier enough ensure even ever every evidence "
     u"exactly expired first for fresh from get gets go goes good guarantee had happen happens has have he her here "
     u"hers his how i if in into invitation is isnt it its just keep know last late latest legitimate let make makes "
     u"may me might more most multiple must my need new next no not now obsolete of old on once one only original our "
     u"out outdated permitted previous prompt proof prove real really reason recent remains repeated repeats reply "
     u"reproduce returns right same second shall she should shouldnt show shown simulate so someone something stale "
     u"stay stays still superseded sure tell test testing tests than that thats the their them there these they this "
     u"those time times to too turn turns twice two until us use valid validate verify was we were what whats when "
     u"where whether which while who whose why will without wont works would wrong yet",
     u"2 a ai ay b ban bao bat bay biet bo ca cai can cau chi chinh cho chu chua chung co con cu cua cung da dam dang "
     u"dau day de den dinh do doi dong du dung duoc duoi gi giay gio giup goi gui hai han hay hien hoat hoi hop huy "
     u"ket khac khi khong kiem la lai lam lan lap le lieu loai loi luc luot ly ma may minh mo moi mot muon nao nay nen "
     u"neu nguoi nhan nhat nhieu nhu nhung no nua o phai phan phat phep phong qua ra rang roi sao sau se so ta tai tam "
     u"tat thanh the thi thoi thu tien tinh toi tra tre tren trong trung truoc tu tung va van vao vay vi voi xac xay "
     u"xuat y"},
    {u"accept accurate act action ahead answers anything appear appears approval approve arrives asking assign attempt "
     u"attempts authorized automatically away beginning belong belongs block blocked callback callbacks cancel "
     u"canceling cancellation cancelling cancels carry case cashier changes checking clear clearly compare "
     u"confirmation confirming control count decides decision delivered delivery differentiate discard display "
     u"displaying distinguish drop everything exact execute exercise finished fix flight fool generation give halfway "
     u"id identifier identifiers identify ids ignore ignored invalid later leave linh loading loads match matter mid "
     u"midway mind money move moves needed nothing owns payment pending perfect perfectly perform permission positive "
     u"proceed processing progress proposal ready receipt receipts received recheck reject rejects replies request "
     u"response responses restaurant result retry running screen send showing shows simulated skip start started "
     u"startup state suggested suggestion take taking through throw tie tied till token track transaction transcript "
     u"trust understood untouched wait waiting with withdraws words zero",
     u"bai bang chan chap chay chieu choi danh deu dich dien don duyet gan gay gia giao giu giua hang hanh het hieu "
     u"hoa linh luon ngan ngay nghe nghiem nguyen nha phe quay quyet rat ro sai sua tap thai theo thuc thuoc tin toan "
     u"trang trinh tru ve xong xu yeu"},
    {u"accept against alone aloud apart appear ask audio buzzed buzzer call cannot caption captions chance change "
     u"changed changes choose compare contestant contestants delay display distinguish edit else expect fair game give "
     u"hana host hosts id identifier identifiers identify identity ids ignore instead invite invited invites inviting "
     u"loading loads lose loses match modify name names neither nor or over person play playback player players "
     u"playing proves question quiz read ready recheck regains release rely replace respond round rounds scenario "
     u"score showing sound speak speaking spell spoken starts state subtitle subtitles success sufficient switch "
     u"switches take takes tied token track trivia trust unique update victories voice whom win winner winners winning "
     u"wins won",
     u"am bam cac cham chay chieu choi chon chuong chuyen cong dan danh diem doc dua gan gianh giong hana huong lien "
     u"mat mong ngay nghiem nhin noi phu quan rieng sinh sua ten thai thang thay theo tieng tiep tin trang trivia tro "
     u"vong vua vui"},
    {u"activity agree agreed allow ambiguous appears approval arrives arriving asked asks audio authorize break bring "
     u"callback calls cancel cannot clear clearly consent continue continuing count counts delivered delivery disable "
     u"discard distribute events explicit fictional fires grant guest halt handler hesitant hesitates hesitation hold "
     u"include insufficient interview interviewee leaves maybe mean means memories narrator narrators nothing off ok "
     u"okay pause paused pausing perhaps permanently permission play playback pops prepare privacy private prompts "
     u"publish question questions queue queued quiet reaches read reappears receive received record recorded recording "
     u"recordings reemerges repeat replay restart restarted restarting resume resumed resuming resurfaces retire reuse "
     u"save saved saving scope sent share sharing shows silence silent sound speak speaking specific speech start "
     u"starts stop stored stories story storyteller storytellers storytelling sufficient talking tentative three "
     u"through uncertain uncertainty unclear unpause unsure up used vague with withdrawn withdraws within yes zero",
     u"aim am ba bang bi buoi cac cach chac chap chia chuan chuyen cong dem di doc ghi gia hang ho im ke kien lang lay "
     u"luu memories ngap nghia ngung nhac noi pham quay quyen quyet rieng ro rut su that thuan thuc tieng tiep tro tuc "
     u"ve xoa xu yeu"},
    {u"2 across action actions actually afterwards against along anymore anything app appear appears around arrives "
     u"arriving ask asked asking behavior behaviour came cannot chance change changes changing checked checking checks "
     u"clearly code coming correctly couldnt count counts currently decides delivered didnt display displayed displays "
     u"doing done down else end everything example find getting give given gives going got happened happening hasnt "
     u"havent hear heard hearing hes id im important initial instead invalid keeps kept knows later lets logic long "
     u"look looks made matter matters moment mustnt myself needed needs never newest normally nothing number numbers "
     u"off other part past person point possible program properly proves proving received receiving rely relying "
     u"return returned safely said say saying says see shes showing shows since pel somebody soon start started "
     u"starting starts step stop stopped stops sufficient system tells theirs then theres theyre through timing told "
     u"understand up upon used user users uses using verifying want wants wasnt way wed went whom with within work "
     u"worked working wouldnt you your youre",
     u"anh bang bi binh buoc cach chac chan chia cong dat diem doan dua em gia giua he hieu huong khoi kia len moc "
     u"ngay quyet rat ro sang pel su tac tap tay that thay them theo thong thuc thuoc thuong tiep tin tri trinh ung ve "
     u"viec vua xem xong xu"},
    {u"fixed fixing patched expect look repeat verify regression change accepted accuracy acting affect affected "
     u"affects allow allows approved approving associated begins belonging blocking blocks cash checkouts compared "
     u"comparing confirmed continue copy corrections counter delivering disappears disturb effects final finishes "
     u"fixes handled identical interfere linhs linked load loaded matched matches matching ok okay overwrite "
     u"overwrites pass passes payments process processed processes produced proposed proposing reach reads recognise "
     u"recognized recognizes rejected rejecting replace replaces requests require requires results separate separately "
     u"spoken stages suggestions survives tested tills transactions unchanged validated visible withdraw withdrawn yes",
     u"mong thay chuyen ghi ham hinh hoan khop man nghi noi rieng tieng xoa"},
    {u"instead rather points credit difference separate answered answering answers begins belong belonging belongs "
     u"called caller calling calls codes counted counting discriminate distinguishable fairly hanas handle hosting "
     u"identities information invitations losing lost matching opportunity owned owner played presenter questions "
     u"reaches reads receive receives regain regaining reject replys response responses returning scoring screen "
     u"separate speaks speech swapped switched switching taken verifies visible",
     u"tach canh hinh man nghe nhac nhau quay quyen sai sanh tach truc"},
    {u"activities actual agrees anyones authorizes capture consenting continued continues cover covers data disabled "
     u"fake grants interviewer mute muted pauses pending permissions played playing prepared publishing recorder "
     u"records requests restarts resumes returning reused saves scoped session sessions shared shut simulated "
     u"simulation speaks storage storing synthetic turned voice voiced voices writes",
     u"che giong giu nghiem san tuoi u xep"},
}};

// Gives text the form used by the cues, the lexicon and the listed phrases: "What's" becomes
// "whats" and, with vi set, "Đồng ý" becomes "dong y". English text keeps its accents, so a letter
// like "é" later fails the a to z test in match.
QString normalize(const QString& text, bool vi) {
    // Lower case comes first because the replacement below handles only the small "đ".
    QString s = text.toLower();
    if (vi) {
        s = PelText::foldMarks(s);
        // "đ" is a letter of its own without a Unicode decomposition, so it gets an explicit
        // replacement in addition to the folding of marks.
        s.replace(QChar(u'đ'), QChar(u'd'));
    }
    // Both the straight and the typographic apostrophe go before the split, so that "doesn't"
    // stays one word, "doesnt", as the lexicon spells it.
    s.remove(QChar(u'\''));
    s.remove(QChar(u'\u2019'));
    return PelText::splitAtSpaceOrPunct(s).join(QLatin1Char(' '));
}

// Words known in a scene and a language: the shared group and the scene's
// group of both tables.
const QSet<QString>& known(int scene, bool vi) {
    // Six sets, at scene * 2 + language: the Vietnamese set of the third scene is number 2 * 2 + 1
    // = 5. The lambda runs once, on the first call.
    static const std::array<QSet<QString>, 6> sets = [] {
        std::array<QSet<QString>, 6> out;
        for (int s = 0; s < 3; ++s) {
            for (int lang = 0; lang < 2; ++lang) {
                QSet<QString>& set = out[std::size_t(s * 2 + lang)];
                // For s = 2 this picks rows 0, 3, 4 and 7: shared and Memories from the vocabulary
                // half, then the same two from the context half.
                for (std::size_t row : {std::size_t(0), std::size_t(s + 1), std::size_t(4), std::size_t(s + 5)}) {
                    const char16_t* literal = lang == 1 ? lexicon[row].vi : lexicon[row].en;
                    for (const QString& word : QString::fromUtf16(literal).split(QLatin1Char(' ')))
                        set.insert(word);
                }
            }
        }
        return out;
    }();
    // There is no range check here; match has already limited scene to 0...2.
    return sets[std::size_t(scene * 2 + (vi ? 1 : 0))];
}

// The normal forms of the prepared question and its aliases, per language,
// scene and index.
const QStringList& phrases(bool vi, int scene, int index) {
    // 2 languages * 3 scenes * 6 questions. The Vietnamese lists start at 18, so the third scene's
    // index 4 is entry 18 + 12 + 4 = 34.
    static const std::array<QStringList, 36> table = [] {
        std::array<QStringList, 36> out;
        for (int lang = 0; lang < 2; ++lang) {
            const bool v = lang == 1;
            for (int s = 0; s < 3; ++s) {
                for (int i = 0; i < 6; ++i) {
                    QStringList& list = out[std::size_t(lang * 18 + s * 6 + i)];
                    // The optional is dereferenced without a test because s and i stay in the
                    // range for which pair gives a value. Normalizing here and in match with the
                    // same function is what makes a plain string comparison enough.
                    list.append(normalize(PelFollowUp::pair(v, s, i)->question, v));
                    const Aliases& entry = aliases()[std::size_t(s * 6 + i)];
                    for (const char16_t* alias : v ? entry.vi : entry.en)
                        list.append(normalize(QString::fromUtf16(alias), v));
                }
            }
        }
        return out;
    }();
    return table[std::size_t((vi ? 18 : 0) + scene * 6 + index)];
}

// Judges a sentence by its cues. s must already be normalized and freed of greetings, and scene
// must be 0...2. Each test can only refuse; an index comes back only when a single rule is left
// standing.
std::optional<int> intent(const QString& s, int scene, bool vi) {
    const QStringList words = s.split(QLatin1Char(' '));
    // Fewer than four words carry too little to tell the six questions apart, and more than 28 are
    // taken as more than a short question. Listed wordings are found in match before this and have
    // no such limit.
    if (words.size() < 4 || words.size() > 28)
        return std::nullopt;
    // One unknown word refuses the whole sentence. This keeps a question about another subject
    // from matching by a few shared cue words. The local name hides the table of the same name.
    const QSet<QString>& lexicon = known(scene, vi);
    for (const QString& word : words)
        if (!lexicon.contains(word))
            return std::nullopt;

    // The added spaces at both ends let the replacements below work on whole words, also at the
    // start and end of the sentence.
    QString padded = QLatin1Char(' ') + s + QLatin1Char(' ');
    if (vi) {
        // Folding makes "những", a plural marker, and "nhưng", "but", the same word "nhung", which
        // is an offTopic cue. In front of "viec", "gi" and "ma nao" it is dropped so that the
        // harmless plural isn't refused.
        padded.replace(u" nhung viec "_s, u" viec "_s);
        padded.replace(u" nhung gi "_s, u" gi "_s);
        padded.replace(u" nhung ma nao "_s, u" ma nao "_s);
        // Drops "the" after "chua", which the later test for a stray "the" would refuse.
        padded.replace(u" chua the "_s, u" chua "_s);
        // Drops "that" after "giong", which would otherwise be taken for the English word in the
        // otherLanguage cue.
        padded.replace(u" giong that "_s, u" giong "_s);
        // "gui" is an offTopic cue, but here it describes a reply sent back twice after a cancel.
        // Both of those words must be present before it is removed.
        if (scene == 0 && padded.contains(u" huy "_s) && padded.contains(u" hai lan "_s))
            padded.replace(u" ma gui ve "_s, u" ma ve "_s);
    }
    if (scene == 1) {
        // "and" and "va" are offTopic cues, yet these phrases describe one event of the game. Only
        // the last word of the phrase is kept: "losing and winning again" becomes "losing winning
        // again", and "and answer both" becomes "both".
        static const QStringList english{u"and then winning"_s, u"and winning"_s, u"and switching"_s,
                                         u"and answer both"_s};
        static const QStringList vietnamese{u"va nhan"_s, u"va tra loi"_s};
        for (const QString& phrase : vi ? vietnamese : english) {
            const QString last = phrase.section(QLatin1Char(' '), -1);
            padded.replace(QLatin1Char(' ') + phrase + QLatin1Char(' '), QLatin1Char(' ') + last + QLatin1Char(' '));
        }
    }

    // Built after all the rewriting, so the cues see the reduced sentence and not the typed one.
    const PelText::Phrase phrase(padded.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    // Picks the list by the language of the question; every cue test below goes through here.
    const auto has = [&](const Cue& cue) { return phrase.has(vi ? cue.vi : cue.en); };

    // A question, not a request to Pel.
    const bool isWhy = has(why) || (vi && padded.startsWith(u" sao "_s));
    // Verbs that make an English sentence an order when they come first. "confirm what the reply
    // is" contains "what" and would pass as a question without this. Further inside a sentence the
    // same verbs are allowed.
    static const QSet<QString> commands{u"play"_s,    u"replay"_s, u"read"_s,   u"record"_s,  u"save"_s,
                                        u"confirm"_s, u"call"_s,   u"invite"_s, u"approve"_s, u"retry"_s};
    const bool command = !vi && commands.contains(words.first());
    if (!(isWhy || has(how) || has(asking)) || has(favour) || command)
        return std::nullopt;

    // "the" is in the Vietnamese lexicon as a folded word, so the vocabulary test lets an English
    // "the" through. It is accepted only within "co the" and "the nao"; any other use refuses the
    // sentence. The work is done on a copy because the cues still need phrases such as "the nao".
    if (vi) {
        QString copy = padded;
        copy.replace(u" co the "_s, u" "_s);
        copy.replace(u" the nao "_s, u" "_s);
        if (copy.contains(u" the "_s))
            return std::nullopt;
    }

    // The vetoes come before any rule, so one of these cues refuses the sentence however well the
    // rest of it fits.
    if (has(offTopic) || has(personal) || has(rename) || has(otherLanguage) || has(compound))
        return std::nullopt;

    const bool isTwice = has(twice), isStale = has(stale), isFresh = has(fresh), isTest = has(test),
               isVerify = has(verify), isTiming = has(timing), isHow = has(how);

    // One flag for each prepared question, in index order. The rules exclude one another in many
    // cases but not in all, which is why the hits are counted at the end.
    std::array<bool, 6> q{};
    if (scene == 0) {
        const bool isReply = has(reply), isReceipt = has(receipt), isAttempt = has(attempt);
        // Without a reply, receipt or turn there is no subject for this scene, and a word from the
        // quiz shows that another scene is meant.
        if (!(isReply || isReceipt || isAttempt) || has(quizWords))
            return std::nullopt;
        const bool isHeard = has(heard), isCancel = has(cancel), isCompare = has(compare), isLoading = has(loading),
                   isStillWorks = has(stillWorks);
        const bool attemptOrId = isAttempt || (isReply && has(idWord));
        // Three ways to ask whether one early check will do: a repeated check during or after
        // loading, a cancel while loading with a word of time, or a check placed early with doubt
        // that it suffices. "is checking the turn once enough" takes the third way through
        // "checking", "once" and "enough".
        const bool recheckLate =
            (isAttempt || isReply) &&
            ((has(recheck) && (isLoading || has(finished))) || (isLoading && isCancel && isTiming) ||
             (isCompare && has(initial) && (has(enough) || (isLoading && has(onlyOnce)))));
        // A turn alone said to happen twice isn't a duplicate reply; it counts only if a cancel is
        // mentioned too.
        const bool duplicate = isTwice && (isReply || (isAttempt && isCancel));
        // A receipt question such as "can we" also asks for approval, unless the receipt is called
        // old without anything fresh beside it; then it is about dropping the old one.
        const bool approval = has(approve) || (has(confirm) && !isTest && !isWhy) ||
                              (isReceipt && has(mayWe) && has(proposal) && (isFresh || !isStale));
        // The question whether a valid reply still gets through. "how can i test that a new reply
        // is accepted" has "test", "new" and "accepted" and gives index 5. It yields to duplicate
        // and recheckLate, whose questions may also contain test words.
        const bool control = (isReply || isReceipt) && (isTest || isVerify || (isHow && isStillWorks)) &&
                             (isFresh || isStillWorks) && (isStillWorks || isTest || (has(afterFix) && has(expect))) &&
                             !duplicate && !recheckLate && !isWhy;
        // A reply that was heard perfectly may still belong to an old turn, so heard plus exact
        // counts like stale. "why should we drop the earlier answer" has reply, stale and why, and
        // gives index 0. The more specific rules are all excluded.
        q[0] = (isReply || isAttempt || (isReceipt && isHeard)) && (isStale || isCancel || (isHeard && has(exact))) &&
               (isWhy || has(discard)) && !control && !duplicate && !recheckLate && !approval;
        q[1] = approval && (isReply || isReceipt) && (isFresh || !isCancel) && !duplicate && !recheckLate && !control;
        // Comparing an identifier is the general case, left for questions that none of the more
        // specific rules claims. "when do i compare the request id" lands here.
        q[2] = attemptOrId && isCompare && !recheckLate && !control && !duplicate && !approval && !isWhy;
        // Duplicate beats recheckLate, so a late reply that also comes twice is index 4.
        q[3] = recheckLate && !duplicate;
        q[4] = duplicate;
        q[5] = control;
    } else if (scene == 1) {
        const bool isPlayer = has(player), isHost = has(host), isRound = has(round), isTurn = has(turn);
        // A turn alone doesn't prove the game is meant, because the other scenes speak of turns
        // too; it has no place in this test.
        const bool triviaContext = isPlayer || isHost || isRound || has(game);
        if (!triviaContext && !has(newInvitation))
            return std::nullopt;
        const bool isName = has(name), isInvite = has(invite), isCaption = has(caption), isChange = has(change),
                   isIdentifier = has(identifier), isScore = has(score), isWorksNow = has(worksNow);
        const bool again = isTwice || has(regain);
        const bool nameEnough = isName && has(nameDoubt) && !has(newName);
        const bool hostAction = isHost && has(hostVerb);
        // An invitation or answer that belongs to a former win. The stale word isn't enough by
        // itself: the question must ask whether it counts, or why.
        const bool oldInvite = isPlayer && isInvite && isStale && (isScore || isWhy) && !(hostAction && has(instead));
        // Telling turns apart leads to two answers. If the question also doubts the name, it is
        // nameTurn and goes to index 0; otherwise it is turnApartOnly and goes to index 2. The two
        // are never true together.
        const bool turnApart = isTurn && has(apart);
        const bool nameTurn = turnApart && has(nameId) && (isWhy || has(nameAlone));
        const bool turnApartOnly = turnApart && !nameTurn;
        // Wins over the next two rules, since both exclude it: a test of captions while the winner
        // changes is still a caption question. "what if the caption appears after the winner
        // changes" has "caption", "after" and "winner", and gives index 3.
        const bool captionRace =
            isCaption && (isTiming || isChange || has(lateCheck)) && (isPlayer || isTurn || isInvite || isRound);
        // Needs a real test word. "how do i test hana losing the turn" has "hana", "losing" and
        // "test", which gives index 4. A why question about winning again goes to index 0 instead.
        const bool winBackTest =
            (isPlayer || again) && (again || has(losing) || isChange) && isTest && !captionRace && !isWhy;
        // A stale word normally rules this out, but not if the question names something fresh and
        // also says that it works. The long list of exclusions keeps it to plain questions about a
        // new turn or invitation working. "how do we verify the new invitation" passes through
        // "new" and verify plus invite.
        const bool newTurnWorks = (isFresh || isWorksNow) && ((isFresh && isWorksNow) || !isStale) &&
                                  (isInvite || isTurn) && (has(works) || (isVerify && isInvite)) && !captionRace &&
                                  !winBackTest && !isName && !oldInvite && !isIdentifier && !isWhy && !isHost &&
                                  !isScore;
        const bool hostWho = hostAction || has(who);
        // "can the name alone identify the winner" is the typical case. Naming both round and turn
        // takes the question to index 2, even when the name is doubted.
        q[0] = (nameEnough || nameTurn || oldInvite || (isPlayer && again && isWhy && !isHost)) &&
               !(isRound && isTurn) && !captionRace && !winBackTest && !turnApartOnly;
        q[1] = hostWho && triviaContext && (isInvite || isTurn || has(next)) && !isTest && !isName && !isCaption &&
               !oldInvite && !isIdentifier && !newTurnWorks;
        // "which id proves the round is current" has an identifier and a round. A name is allowed
        // beside them only if the round is mentioned or turns are told apart; otherwise the
        // question is more likely about the name.
        q[2] = (turnApartOnly || (isRound && isTurn) || ((isRound || isTurn) && isIdentifier)) &&
               (isRound || turnApartOnly || !isName) && !isCaption && !newTurnWorks && !winBackTest && !oldInvite;
        q[3] = captionRace;
        q[4] = winBackTest;
        q[5] = newTurnWorks;
    } else {
        const bool isStory = has(story), isPause = has(pause), isRecording = has(recording), isPrompt = has(prompt),
                   isMaybe = has(maybe), isConsent = has(consent), isResume = has(resume);
        // A prompt alone is too general, so it needs a stale, consent or resume word next to it; a
        // "maybe" needs a consent word.
        if (!(isStory || isPause || isRecording || (isPrompt && (isStale || isConsent || isResume)) ||
              (isMaybe && isConsent)))
            return std::nullopt;
        const bool isReuse = has(reuse);
        const bool audio = isRecording || has(speech);
        // The callback case: the prompt itself comes back once talking goes on. It excludes index
        // 3, where somebody chooses to use the prompt again.
        const bool promptReturns = isPrompt && (isResume || isConsent) && (has(arrives) || isTwice);
        // "how do i check that audio is silent while paused" has "check that", "paused" and
        // "audio", and gives index 4. A question with a prompt word never counts as this test,
        // because it belongs to the rules for prompts.
        const bool pauseTest =
            (isTest || isVerify) && (isPause || isMaybe) && (audio || isStory) && !promptReturns && !isPrompt;
        q[0] = isMaybe && (isConsent || isResume || isWhy) && !pauseTest;
        // "does their permission cover the recording" passes: "permission" is both consent and
        // scope, and "recording" gives the subject. If a prompt is mentioned, a clearer word such
        // as "who" or "sharing" is required.
        q[1] = (isStory || isPause || isRecording) && (isResume || isConsent) && has(scope) &&
               (has(whoScope) || !isPrompt) && !isMaybe && !isReuse && !promptReturns && !pauseTest;
        // "which audio must stop when they pause" has "pause", "audio" and "must". A resume word
        // excludes this rule, since the question is then about what follows the pause.
        q[2] = has(privacy) && (audio || isPrompt || has(handler)) && (isStory || audio || isPrompt) &&
               (isPrompt || has(stop)) && !pauseTest && !isMaybe && !isResume && !isReuse;
        // "can we read the old question after a pause" has "read", "old" and "question", and gives
        // index 3.
        q[3] = isPrompt && (isStale || isPause || isResume || isConsent) && isReuse && !promptReturns;
        q[4] = pauseTest;
        q[5] = promptReturns;
    }

    std::vector<int> candidates;
    const auto suggest = [&](int index, bool condition) {
        if (condition)
            candidates.push_back(index);
    };
    for (int k = 0; k < 6; ++k)
        suggest(k, q[std::size_t(k)]);
    // No hit and several hits are treated alike, so the order of the rules never decides. "what if
    // the old question comes back after a maybe to resume" sets both index 0 and index 5 and
    // therefore gives nothing.
    if (candidates.size() != 1)
        return std::nullopt;
    return candidates.front();
}

}  // namespace

// Returns an index 0...5 that fits PelFollowUp::pair for the same scene, or nothing. The steps run
// from the strictest comparison to the loosest, and a listed wording never has to pass the later
// tests.
std::optional<int> match(const QString& text, int scene, bool vi) {
    // phrases and known compute array positions from scene without a check, so a value outside the
    // range must stop here.
    if (scene < 0 || scene > 2)
        return std::nullopt;
    // Tested on the raw text, before any of the string work is done.
    if (PelText::utf8Size(text) > 1024)
        return std::nullopt;
    QString s = normalize(text, vi);

    // Longer openings come first: if "pel " were tried before "pel oi ", the word "oi" would stay
    // in front of the question. The trailing space makes sure that a whole word is removed.
    static const QStringList englishOpenings{u"hey pel "_s, u"hi pel "_s, u"pel "_s, u"please "_s};
    static const QStringList vietnameseOpenings{u"pel oi "_s, u"pel "_s, u"cho minh hoi "_s};
    static const QStringList englishEndings{u" please"_s, u" pel"_s};
    static const QStringList vietnameseEndings{u" pel oi"_s, u" nhe"_s, u" a"_s};
    for (const QString& opening : vi ? vietnameseOpenings : englishOpenings) {
        if (s.startsWith(opening)) {
            s.remove(0, opening.size());
            // At most one opening is taken off, and below at most one ending. In "hey pel please
            // why ..." the "please" stays and intent refuses the sentence.
            break;
        }
    }
    for (const QString& ending : vi ? vietnameseEndings : englishEndings) {
        if (s.endsWith(ending)) {
            s.chop(ending.size());
            break;
        }
    }
    if (s.isEmpty())
        return std::nullopt;

    // A prepared question or alias typed as it stands; one of another scene
    // means the learner is elsewhere.
    for (int pass = 0; pass < 3; ++pass) {
        // Visits the learner's own scene first, then the other two in order: scene 1 gives 1, 0, 2
        // and scene 2 gives 2, 0, 1. With its own scene first, a wording listed in two scenes is
        // answered here and not refused.
        const int visited = pass == 0 ? scene : (pass <= scene ? pass - 1 : pass);
        for (int index = 0; index < 6; ++index)
            if (phrases(vi, visited, index).contains(s))
                return visited == scene ? std::optional<int>(index) : std::nullopt;
    }

    // One sentence only: pieces between "?", "!", ";" and "." that hold more
    // than whitespace.
    int sentences = 0;
    // True once the current piece holds something other than space, so a run such as "?!" or "..."
    // adds nothing. "Why? How?" counts 2 and is refused, while "Why...?" counts 1.
    bool filled = false;
    // Walks over the typed text and not s, which has already been split and joined again by
    // normalize.
    for (QChar c : text) {
        if (c == u'?' || c == u'!' || c == u';' || c == u'.') {
            sentences += filled ? 1 : 0;
            filled = false;
        } else if (!c.isSpace()) {
            filled = true;
        }
    }
    // Counts a last piece that has no closing mark.
    sentences += filled ? 1 : 0;
    if (sentences > 1)
        return std::nullopt;

    for (QChar c : s) {
        const char16_t u = c.unicode();
        // The digit 2 is allowed for "2 times" and "2 lan", the one number the cues and the
        // lexicon contain. Any other digit or a letter outside a to z refuses the sentence.
        if (!((u >= u'a' && u <= u'z') || u == u' ' || u == u'2'))
            return std::nullopt;
    }
    return intent(s, scene, vi);
}

}  // namespace PelQuestion
