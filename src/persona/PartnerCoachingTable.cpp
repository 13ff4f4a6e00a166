/*
 * Holds the coaching texts for the 36 cases in one constant table and answers lookups into it. A
 * caller's case id goes through a linear search that yields a pointer to the matching row or null;
 * a null ends the lookup with an empty optional, while a hit leads to a choice of text kind and
 * then of language. The caller gets its own QString, so nothing handed out refers back into the
 * table. The table is the only shared state, and the lookups only read it, so they can be made in
 * any order. It is filled during static initialisation, so a static initialiser in another source
 * file must not depend on these lookups.
 */
#include "persona/PartnerCoaching.h"

#include <array>

#include "course/Bilingual.h"

using namespace Qt::StringLiterals;

namespace PartnerCoaching {

namespace {

// One case with its three kinds of text, each in two languages, so a row carries six strings
// beside its id. The rows are filled by position, and the three text fields share one type:
// reordering the fields here, or swapping two blocks in a row, still compiles but gives learners
// the wrong kind of text. The array size is fixed at 36. A row too many fails to compile, but a
// row too few leaves a last element with a null id and no texts, which an empty id would then
// match. Change the size together with the rows.
struct Row {
    // The lookup key, a level name, a hyphen and a two-digit number, as in basic-01, developer-07
    // or advanced-12. It is a plain pointer to a literal with static storage, so nothing owns or
    // frees it, and the search relies on its terminating zero to find its length. Ids have to stay
    // unique: the search stops at the first match, so a second row with the same id could never be
    // reached. Renaming an id here without renaming it where callers get theirs turns that case's
    // lookups into empty results.
    const char16_t* id;
    // Says what goes wrong when the advice is ignored, and is read only by reason(). In each pair
    // English comes first and Vietnamese second, and the initialisers depend on that order. A long
    // text is split over several literals that the compiler joins into one string, so a piece that
    // breaks between words must end with a space. In basic-01 the first English piece ends with 'A
    // repository of the ' and the next starts with 'client’s own'; without that space the two
    // words would run together.
    Bilingual reason;
    // The general rule in a sentence or two, without the people, order numbers or revisions that
    // the example brings in. text() returns it when no example is asked for, so it has to make
    // sense alone, without the reason or the example beside it. For developer-09 it is 'Tag each
    // request and show a result only while its tag is current.', which says nothing of the two
    // searches that its example follows.
    Bilingual principle;
    // The rule applied to one concrete situation. The two languages tell the same story with
    // matching figures, so a change to one needs the same change in the other: advanced-06 names
    // order 733 with charges at 18:20 and 18:21 in both. Some details differ on purpose of
    // language: the cafés Lotus and Cedar are 'quán Sen' and 'quán Tre' in Vietnamese, and 10.005
    // in advanced-03 is written 10,005 there. Keep those pairings when adding a case, or a learner
    // who switches language will meet a different café.
    Bilingual example;
};

// One row per case of the case book, in book order.
const std::array<Row, 36> rows{{
    {u"basic-01",
     {u"Code kept in a shared place drags one client’s needs into every other client’s work. A repository of the "_s
      u"client’s own keeps its requests and changes where the right people see them."_s,
      u"Mã đặt ở chỗ dùng chung sẽ kéo nhu cầu của một khách hàng vào công việc của mọi khách hàng khác. Một kho mã "_s
      u"riêng giữ yêu cầu và thay đổi của khách hàng ở đúng nơi những người liên quan nhìn thấy."_s},
     {u"Client work lives in the client’s own repository. Only what every client needs moves into the core, through "_s
      u"review."_s,
      u"Việc của khách hàng nằm trong kho mã riêng của khách hàng. Chỉ phần mọi khách hàng đều cần mới vào lõi chung, "_s
      u"qua đánh giá."_s},
     {u"The new client’s returns demo goes into a repository in its own community, with ‘Print return slip’ as an "_s
      u"issue there. The date picker that every café uses can be proposed for the core in a reviewed patch."_s,
      u"Bản demo đổi trả của khách hàng mới được đặt vào một kho mã trong cộng đồng của họ, với mục issue ‘In phiếu "_s
      u"đổi trả’ ở đó. Bộ chọn ngày mà mọi quán đều dùng có thể được đề xuất đưa vào lõi qua một bản vá có đánh giá."_s}},
    {u"basic-02",
     {u"Access follows a person or an organisation, not a project. Letting the client ride on the partner’s rights "_s
      u"would hide who can change what."_s,
      u"Quyền truy cập gắn với một người hay một tổ chức, không gắn với dự án. Cho khách hàng dùng ké quyền của đối "_s
      u"tác sẽ che mất việc ai được thay đổi gì."_s},
     {u"Every member gets their own access. Grant the smallest role the work requires."_s,
      u"Mỗi thành viên có quyền riêng. Chỉ cấp vai trò nhỏ nhất mà công việc cần."_s},
     {u"The partner keeps its push right on the core. The client joins the pilot community as a tester, approved by "_s
      u"the community owner, and cannot push to the core."_s,
      u"Đối tác vẫn giữ quyền đẩy mã lên lõi. Khách hàng tham gia cộng đồng chạy thử với vai trò người kiểm thử, do "_s
      u"chủ cộng đồng phê duyệt, và không đẩy mã lên lõi được."_s}},
    {u"basic-03",
     {u"A request that stays in one person’s messages can be forgotten or fixed twice. In the shared list everyone "_s
      u"sees it, can discuss it and can track it to the end."_s,
      u"Yêu cầu chỉ nằm trong tin nhắn của một người có thể bị quên hoặc bị sửa hai lần. Trong danh sách chung, ai "_s
      u"cũng thấy, cùng trao đổi và theo dõi được đến khi xong."_s},
     {u"Put every request in the team’s shared list. Record the reporter’s words, the screen and evidence made with "_s
      u"test data."_s,
      u"Đưa mọi yêu cầu vào danh sách chung của nhóm. Ghi lời người báo, tên màn hình và bằng chứng làm bằng dữ liệu "_s
      u"thử."_s},
     {u"The owner writes that ‘Spicy beef noodle soup’ is cut off on the pickup screen. File a request titled ‘Long "_s
      u"dish names cut off on pickup screen’ with her words and a screenshot of a test order."_s,
      u"Chủ quán nhắn rằng tên ‘Bún bò cay đặc biệt’ bị cắt trên màn hình nhận món. Tạo yêu cầu tiêu đề ‘Tên món dài "_s
      u"bị cắt trên màn hình nhận món’, kèm lời chị ấy và ảnh chụp màn hình của một đơn thử."_s}},
    {u"basic-04",
     {u"An author reads their own patch with the same blind spots they wrote it with. An independent review before the "_s
      u"merge request catches what the author cannot see."_s,
      u"Người viết đọc bản vá của mình với đúng những điểm mù lúc viết. Một lượt đánh giá độc lập trước khi yêu cầu "_s
      u"hợp nhất sẽ bắt được điều người viết không thấy."_s},
     {u"Authors never approve their own patch. The merge is requested only after an independent review."_s,
      u"Người viết không tự duyệt bản vá. Chỉ yêu cầu hợp nhất sau khi có đánh giá độc lập."_s},
     {u"You hand the pickup patch to Minh, the evening coordinator, without approving it. Lan, who did not work on it, "_s
      u"reviews it. Only after Lan approves does Minh request the merge."_s,
      u"Bạn bàn giao bản vá nhận món cho Minh, điều phối viên ca tối, mà không tự duyệt. Lan, người không tham gia "_s
      u"viết, đánh giá bản vá. Chỉ sau khi Lan duyệt, Minh mới yêu cầu hợp nhất."_s}},
    {u"basic-05",
     {u"Two seats that one operator drives on one Mac share the same knowledge and the same mistakes. A review between "_s
      u"them would look independent without being so."_s,
      u"Hai tài khoản do cùng một người điều khiển trên cùng một máy Mac có chung hiểu biết và chung sai sót. Đánh giá "_s
      u"giữa hai tài khoản đó trông như độc lập nhưng thật ra không phải."_s},
     {u"Independence comes from a different person, not a different account. Ask someone who took no part in the "_s
      u"change."_s,
      u"Tính độc lập đến từ một người khác, không phải một tài khoản khác. Hãy nhờ người không tham gia thay đổi."_s},
     {u"Seat A wrote the receipt patch, and seat B runs on the same Mac for the same operator. Ask Hoa, who has not "_s
      u"seen the change, to review it instead."_s,
      u"Tài khoản A viết bản vá hóa đơn, còn tài khoản B chạy trên cùng máy Mac cho cùng một người. Hãy nhờ Hoa, người "_s
      u"chưa xem thay đổi này, đánh giá thay."_s}},
    {u"basic-06",
     {u"A shared login makes every action look like yours and hands the tester all of your rights. Membership gives "_s
      u"her exactly the access her role needs and keeps every action traceable."_s,
      u"Dùng chung tài khoản khiến mọi thao tác trông như của bạn và trao cho người kiểm thử mọi quyền của bạn. Tư "_s
      u"cách thành viên chỉ cấp đúng quyền vai trò của cô ấy cần và giữ được dấu vết ai làm gì."_s},
     {u"Signing in proves identity; membership grants access. Never lend a login."_s,
      u"Đăng nhập chứng minh danh tính; tư cách thành viên mới cấp quyền. Không bao giờ cho mượn tài khoản."_s},
     {u"Thu signs in to Quib and sees Lotus but cannot open the pickup module. Message the Lotus owner: ‘Please add "_s
      u"Thu to Lotus as a tester for the pickup pilot.’"_s,
      u"Thu đăng nhập Quib, thấy quán Sen nhưng không mở được mô-đun nhận món. Nhắn chủ cộng đồng quán Sen: ‘Nhờ anh "_s
      u"thêm Thu vào quán Sen với vai trò kiểm thử cho đợt chạy thử nhận món.’"_s}},
    {u"basic-07",
     {u"Broad rights turn one investigation into a risk for every community. A mistake or a leak can reach only as far "_s
      u"as the access that was granted."_s,
      u"Quyền rộng biến một cuộc điều tra thành rủi ro cho mọi cộng đồng. Một sai sót hay rò rỉ chỉ lan xa đến mức "_s
      u"quyền đã cấp cho phép."_s},
     {u"Grant the smallest access that answers the question, and only for as long as it is needed."_s,
      u"Chỉ cấp quyền nhỏ nhất đủ để trả lời câu hỏi, và chỉ trong thời gian cần."_s},
     {u"Order 318 vanished at Cedar. Give the agent read access to Cedar’s order log until the investigation closes on "_s
      u"Friday. It cannot edit orders or open other communities."_s,
      u"Đơn 318 của quán Tre biến mất. Cấp cho tác nhân quyền đọc nhật ký đơn hàng của quán Tre đến khi cuộc điều tra "_s
      u"kết thúc vào thứ Sáu. Tác nhân không sửa được đơn và không mở được cộng đồng khác."_s}},
    {u"basic-08",
     {u"A summary that mixes tests with guesses leads the reader to trust what nobody checked. Labelled claims show "_s
      u"which café still needs a test before anyone decides."_s,
      u"Bản tóm tắt trộn lẫn điều đã thử với điều phỏng đoán khiến người đọc tin cả những gì chưa ai kiểm tra. Ghi rõ "_s
      u"từng ý cho thấy quán nào còn cần thử trước khi quyết định."_s},
     {u"Label each claim as observed, reported or assumed. Say where and on which revision you checked."_s,
      u"Ghi rõ mỗi ý là đã quan sát, được báo lại hay còn giả định. Nêu nơi và phiên bản bạn đã kiểm tra."_s},
     {u"Write ‘Observed: saving works at Lotus on r52. Assumed: Cedar behaves the same; not yet tested.’ The manager "_s
      u"then knows that Cedar still needs a save test."_s,
      u"Ghi ‘Đã quan sát: lưu được ở quán Sen trên r52. Giả định: quán Tre cũng vậy; chưa thử.’ Quản lý sẽ biết quán "_s
      u"Tre vẫn cần thử lưu."_s}},
    {u"basic-09",
     {u"A blank field could mean the draft vanished or the wrong record opened. Repeating the same steps with a known "_s
      u"draft helps tell them apart."_s,
      u"Ô trống có thể do mất bản nháp hoặc mở nhầm bản ghi. Làm lại đúng các bước với một bản nháp mẫu giúp phân biệt "_s
      u"hai trường hợp."_s},
     {u"Document the setup, sample, steps, expected result, actual result and impact. Include diagnostic evidence."_s,
      u"Ghi môi trường, mẫu, các bước, kết quả mong đợi, thực tế và ảnh hưởng. Kèm bằng chứng."_s},
     {u"On the test Mac, save the sample note ‘Two trays’ and reopen it. The field is blank, so the next shift misses "_s
      u"the count. Include the build and a test screenshot."_s,
      u"Trên máy thử, lưu ghi chú mẫu ‘Hai khay’ rồi mở lại. Ô trống nên ca sau không biết số khay. Ghi rõ bản cài và "_s
      u"kèm ảnh màn hình thử."_s}},
    {u"basic-10",
     {u"Real orders carry customers’ names and another café’s business. Showing them to a new café shares data it has "_s
      u"no right to see, even in a friendly demo."_s,
      u"Đơn thật chứa tên khách và việc kinh doanh của một quán khác. Đưa cho quán mới xem là chia sẻ dữ liệu họ không "_s
      u"có quyền thấy, dù chỉ là buổi demo thân thiện."_s},
     {u"Demo with invented data in a private test community. Real orders stay with the café they belong to."_s,
      u"Trình diễn bằng dữ liệu bịa ra trong một cộng đồng thử nghiệm riêng. Đơn thật ở lại với quán sở hữu nó."_s},
     {u"Fill a test community with orders such as ‘Table 3, An, two iced coffees’. Show the pickup module on those; "_s
      u"Lotus’s real orders never appear."_s,
      u"Tạo trong cộng đồng thử các đơn như ‘Bàn 3, An, hai cà phê đá’. Trình diễn mô-đun nhận món trên các đơn đó; "_s
      u"đơn thật của quán Sen không bao giờ xuất hiện."_s}},
    {u"basic-11",
     {u"Pel runs only on your computer and has no link to the course records or to your lead. Asking it to mark the "_s
      u"work done would only give the false impression that it happened."_s,
      u"Pel chỉ chạy trên máy của bạn và không kết nối với hồ sơ khóa học hay trưởng nhóm. Nhờ Pel đánh dấu là xong "_s
      u"chỉ tạo cảm giác sai rằng việc đó đã được làm."_s},
     {u"Pel is a local rehearsal tool. Completion, credit and messages come from the people and systems that can "_s
      u"verify them."_s,
      u"Pel là công cụ luyện tập trên máy. Việc xác nhận hoàn thành, chứng nhận và tin nhắn phải do người và hệ thống "_s
      u"kiểm chứng được đảm nhận."_s},
     {u"You finish the handover lab. Pel can help you rehearse the report, but you send your lead the message "_s
      u"yourself: ‘Handover lab practised; please check my note.’"_s,
      u"Bạn làm xong bài thực hành bàn giao. Pel có thể giúp bạn tập phần báo cáo, nhưng chính bạn gửi tin cho trưởng "_s
      u"nhóm: ‘Em đã luyện bài bàn giao; nhờ anh kiểm tra ghi chú của em.’"_s}},
    {u"basic-12",
     {u"Sending the reminder to answer a status question changes the very thing the lead asked about. The lead wanted "_s
      u"to know what happened, not to make it happen."_s,
      u"Gửi lời nhắc để trả lời một câu hỏi trạng thái là thay đổi chính điều trưởng nhóm đang hỏi. Trưởng nhóm muốn "_s
      u"biết việc gì đã xảy ra, không yêu cầu làm cho nó xảy ra."_s},
     {u"A status question asks for facts, not actions. Report what the evidence shows."_s,
      u"Câu hỏi trạng thái cần sự thật, không cần hành động. Báo đúng điều bằng chứng cho thấy."_s},
     {u"The lead asks whether the Lotus reminder went out. The outbox shows it prepared but not sent, so reply: "_s
      u"‘Prepared on Monday, not sent yet.’ Send it only if the lead asks you to."_s,
      u"Trưởng nhóm hỏi lời nhắc cho quán Sen đã gửi chưa. Hộp thư đi cho thấy đã soạn nhưng chưa gửi, nên trả lời: "_s
      u"‘Đã soạn hôm thứ Hai, chưa gửi.’ Chỉ gửi khi trưởng nhóm yêu cầu."_s}},
    {u"developer-01",
     {u"A copied module doubles every later fix and lets the two versions drift apart. A setting keeps one code path "_s
      u"while each café gets its own rule."_s,
      u"Mô-đun sao chép khiến mọi bản sửa về sau phải làm hai lần và hai bản dần khác nhau. Một thiết lập giữ một "_s
      u"luồng mã duy nhất mà mỗi quán vẫn có quy tắc riêng."_s},
     {u"Make the difference a per-community setting with a safe default. Keep one module."_s,
      u"Biến điểm khác nhau thành thiết lập theo từng cộng đồng với giá trị mặc định an toàn. Giữ một mô-đun."_s},
     {u"Add the setting ‘Return approver’ with the values ‘Any cashier’ and ‘Manager’. Lotus keeps the default ‘Any "_s
      u"cashier’; Cedar chooses ‘Manager’, so a cashier’s return waits for approval there."_s,
      u"Thêm thiết lập ‘Người duyệt đổi trả’ với hai giá trị ‘Mọi thu ngân’ và ‘Quản lý’. Quán Sen giữ mặc định ‘Mọi "_s
      u"thu ngân’; quán Tre chọn ‘Quản lý’, nên hàng đổi trả do thu ngân nhập sẽ chờ duyệt ở đó."_s}},
    {u"developer-02",
     {u"A package that reads a key from your laptop works only for you, and publishing it could leak Lotus’s secret. "_s
      u"Each community must supply its own settings."_s,
      u"Gói đọc khóa trên máy bạn chỉ chạy được với bạn, và xuất bản nó có thể làm lộ bí mật của quán Sen. Mỗi cộng "_s
      u"đồng phải tự cung cấp thiết lập của mình."_s},
     {u"A package declares what it needs and carries no secrets. Build it on a clean machine before publishing."_s,
      u"Gói khai báo những gì nó cần và không chứa bí mật. Dựng thử trên máy sạch trước khi xuất bản."_s},
     {u"The pickup package declares the setting ‘Pickup API key’ without a value. Cedar enters its own key after "_s
      u"installing. The build on a clean machine succeeds without your laptop."_s,
      u"Gói nhận món khai báo thiết lập ‘Khóa API nhận món’ mà không kèm giá trị. Quán Tre tự nhập khóa của mình sau "_s
      u"khi cài. Bản dựng trên máy sạch chạy được mà không cần máy của bạn."_s}},
    {u"developer-03",
     {u"A green /health says the service is up and which revision it runs, not what the tab shows. Reading more into "_s
      u"it can close a bug that is still on screen."_s,
      u"/health báo xanh chỉ cho biết dịch vụ đang chạy và chạy bản nào, không cho biết thẻ đang hiển thị gì. Suy diễn "_s
      u"quá mức có thể khiến một lỗi vẫn còn trên màn hình bị đóng."_s},
     {u"/health shows that the service answers and which revision it runs. Check the screen itself for what users see."_s,
      u"/health cho biết dịch vụ còn trả lời và đang chạy bản nào. Muốn biết người dùng thấy gì, hãy kiểm tra chính "_s
      u"màn hình."_s},
     {u"/health answers with r51 while the fix is in r52, so the old column is expected. After deploying r52, check "_s
      u"that /health reports r52, then open the pickup tab and look for the new column."_s,
      u"/health trả về r51 trong khi bản sửa nằm ở r52, nên cột cũ vẫn hiện là đúng. Sau khi triển khai r52, kiểm tra "_s
      u"/health báo r52 rồi mở thẻ nhận món để tìm cột mới."_s}},
    {u"developer-04",
     {u"Downloading the whole history copies other people’s private messages onto your laptop. A filtered query reads "_s
      u"only what the question needs and returns results you can cite."_s,
      u"Tải cả lịch sử kênh là chép tin nhắn riêng của người khác về máy bạn. Truy vấn có bộ lọc chỉ đọc đúng phần câu "_s
      u"hỏi cần và cho kết quả có thể dẫn chứng."_s},
     {u"Ask the channel a narrow question. Filter by community, order and day."_s,
      u"Hỏi kênh một câu hỏi hẹp. Lọc theo cộng đồng, đơn hàng và ngày."_s},
     {u"The payment for Cedar order 2207 failed on 14 May. Query the channel for Cedar, order 2207 and 14 May only, "_s
      u"and cite the three messages it returns."_s,
      u"Lần thanh toán đơn 2207 của quán Tre bị lỗi ngày 14 tháng 5. Chỉ truy vấn kênh theo quán Tre, đơn 2207 và ngày "_s
      u"14 tháng 5, rồi dẫn ba tin nhắn tìm được."_s}},
    {u"developer-05",
     {u"A private event kind means nobody else understands your events until they write new code. The shared type is "_s
      u"already understood by the other modules and the desktop app."_s,
      u"Một loại sự kiện riêng khiến không ai hiểu sự kiện của bạn cho đến khi họ viết thêm mã. Loại dùng chung vốn đã "_s
      u"được các mô-đun khác và ứng dụng máy tính hiểu."_s},
     {u"Use the shared event type. Propose a catalogue change only when a field you need is missing."_s,
      u"Dùng loại sự kiện chung. Chỉ đề xuất sửa danh mục khi thiếu trường bạn cần."_s},
     {u"The demo publishes order 57 as a shared order-ready event, and the desktop app shows it at once. Only if the "_s
      u"demo needs a field such as ‘Pickup shelf’ that the type lacks, propose adding it."_s,
      u"Bản demo phát đơn 57 bằng sự kiện báo đơn sẵn sàng dùng chung, và ứng dụng máy tính hiện ngay. Chỉ khi cần một "_s
      u"trường như ‘Kệ nhận món’ mà loại đó chưa có thì mới đề xuất bổ sung."_s}},
    {u"developer-06",
     {u"Orders shown under the wrong café’s name put one community’s data in front of another community’s staff. "_s
      u"However briefly it lasts, it is a data leak."_s,
      u"Đơn hiện dưới tên quán khác là đưa dữ liệu của cộng đồng này ra trước nhân viên cộng đồng kia. Dù chỉ thoáng "_s
      u"qua, đó vẫn là rò rỉ dữ liệu."_s},
     {u"On a switch, clear the old community’s lists and drop its late replies before showing the new one."_s,
      u"Khi chuyển, xóa danh sách của cộng đồng cũ và bỏ các phản hồi đến muộn của nó trước khi hiện cộng đồng mới."_s},
     {u"You switch from Lotus to Cedar while Lotus’s order list is still loading. The list empties at once, the late "_s
      u"Lotus reply is dropped, and only Cedar’s orders appear."_s,
      u"Bạn chuyển từ quán Sen sang quán Tre khi danh sách đơn của quán Sen vẫn đang tải. Danh sách được xóa ngay, "_s
      u"phản hồi muộn của quán Sen bị bỏ, và chỉ đơn của quán Tre hiện ra."_s}},
    {u"developer-07",
     {u"A record carried in the notice may already be out of date when it lands. Fetching from pellax-base keeps one "_s
      u"source of truth for every copy."_s,
      u"Bản ghi đi kèm thông báo có thể đã cũ khi đến nơi. Lấy dữ liệu từ pellax-base giữ một nguồn đáng tin duy nhất "_s
      u"cho mọi bản sao."_s},
     {u"The notice names what changed; the app fetches the current record from pellax-base."_s,
      u"Thông báo chỉ nêu bản ghi nào đã đổi; ứng dụng lấy bản ghi hiện tại từ pellax-base."_s},
     {u"A notice says ‘Order 88 changed’. The desktop app fetches order 88 from pellax-base and replaces its stale "_s
      u"row. If the fetch fails, it marks the row as out of date and tries again."_s,
      u"Thông báo ghi ‘Đơn 88 đã đổi’. Ứng dụng máy tính lấy đơn 88 từ pellax-base và thay dòng đã cũ. Nếu lấy thất "_s
      u"bại, ứng dụng đánh dấu dòng đó là đã cũ và thử lại."_s}},
    {u"developer-08",
     {u"The editor can close after a failed save. Reopening the intended record catches both missing text and a save "_s
      u"to the wrong place."_s,
      u"Cửa sổ có thể đóng dù lưu thất bại. Mở lại đúng bản ghi giúp phát hiện cả trường hợp mất chữ lẫn lưu nhầm "_s
      u"chỗ."_s},
     {u"Check the destination and saved value. The editor can close even when saving fails."_s,
      u"Kiểm tra màn hình đích và giá trị đã lưu. Lưu lỗi thì cửa sổ vẫn có thể đóng."_s},
     {u"Save ‘Six cups’ in the shift note. Check that you return to the right shift and reopen its note. It should "_s
      u"still say ‘Six cups’."_s,
      u"Lưu ‘Sáu ly’ vào ghi chú ca. Kiểm tra ứng dụng đã về đúng ca rồi mở lại ghi chú. Dòng ‘Sáu ly’ phải còn đó."_s}},
    {u"developer-09",
     {u"Replies can arrive in any order. Showing whichever comes last can put the results of an old search under the "_s
      u"words the user typed now."_s,
      u"Phản hồi có thể về theo bất kỳ thứ tự nào. Hiện kết quả về sau cùng có thể đặt kết quả của lần tìm cũ dưới từ "_s
      u"khóa người dùng vừa gõ."_s},
     {u"Tag each request and show a result only while its tag is current."_s,
      u"Gắn mã cho mỗi yêu cầu và chỉ hiện kết quả khi mã đó vẫn là mã hiện hành."_s},
     {u"The search for ‘pho’ gets token 1 and the search for ‘pho bo’ gets token 2. The token 1 reply arrives last; "_s
      u"token 2 is current, so the list keeps the ‘pho bo’ results."_s,
      u"Lần tìm ‘phở’ có mã 1, lần tìm ‘phở bò’ có mã 2. Kết quả của mã 1 về sau cùng; mã 2 là mã hiện hành nên danh "_s
      u"sách giữ kết quả của ‘phở bò’."_s}},
    {u"developer-10",
     {u"A pale tint is lost on people who cannot tell the colours apart, and a screen reader says nothing about it. "_s
      u"They cannot know which table is chosen."_s,
      u"Màu nền nhạt không giúp được người khó phân biệt màu, và trình đọc màn hình không đọc ra. Họ không thể biết "_s
      u"bàn nào đang được chọn."_s},
     {u"Never show a choice by colour alone. Add a visible mark and expose the selected state."_s,
      u"Không thể hiện lựa chọn chỉ bằng màu. Thêm dấu hiệu nhìn thấy được và báo trạng thái đã chọn."_s},
     {u"Table 4 gets a tick and a border when it is chosen. The screen reader now says ‘Bàn 4, đã chọn’, while table 5 "_s
      u"is read as ‘Bàn 5’."_s,
      u"Bàn 4 có dấu tích và viền khi được chọn. Trình đọc màn hình giờ đọc ‘Bàn 4, đã chọn’, còn bàn 5 được đọc là "_s
      u"‘Bàn 5’."_s}},
    {u"developer-11",
     {u"The risky code runs in the desktop app, where unit tests of the shared code never go. Only a test on the app "_s
      u"itself can show that the note survives a restart."_s,
      u"Phần mã có rủi ro chạy trong ứng dụng máy tính, nơi phép thử đơn vị của mã chung không chạm tới. Chỉ phép thử "_s
      u"trên chính ứng dụng mới cho thấy ghi chú còn sau khi khởi động lại."_s},
     {u"Test where the risky behaviour runs. Offline storage needs a test on the desktop app."_s,
      u"Thử ở đúng nơi hành vi có rủi ro chạy. Việc lưu ngoại tuyến cần phép thử trên ứng dụng máy tính."_s},
     {u"Take the desktop app offline, save the shift note ‘Fridge 2 is warm’ and restart the app. The test passes only "_s
      u"if the note is still there."_s,
      u"Đưa ứng dụng máy tính về ngoại tuyến, lưu ghi chú ca ‘Tủ lạnh 2 bị ấm’ rồi khởi động lại ứng dụng. Phép thử "_s
      u"chỉ đạt khi ghi chú vẫn còn."_s}},
    {u"developer-12",
     {u"Sample data makes a broken session look healthy and can show one account’s data to someone else. The user "_s
      u"needs to learn that they must sign in again."_s,
      u"Dữ liệu mẫu làm phiên đăng nhập hỏng trông như vẫn ổn và có thể hiện dữ liệu của tài khoản này cho người khác. "_s
      u"Người dùng cần biết là phải đăng nhập lại."_s},
     {u"A 401 means the session has expired or is missing. Ask the user to sign in again, then retry."_s,
      u"Lỗi 401 nghĩa là phiên đã hết hạn hoặc không có. Đề nghị người dùng đăng nhập lại rồi thử lại."_s},
     {u"The order screen loads, and its first request returns 401. The module shows ‘Your session has ended. Please "_s
      u"sign in again.’ After sign-in it retries the request and shows the café’s orders."_s,
      u"Màn hình đơn hàng đã tải, yêu cầu đầu tiên trả về 401. Mô-đun hiện ‘Phiên đăng nhập đã hết. Hãy đăng nhập "_s
      u"lại.’ Sau khi đăng nhập, mô-đun thử lại yêu cầu và hiện đơn của quán."_s}},
    {u"advanced-01",
     {u"Order numbers repeat across communities. A cache keyed by number alone can hand one café’s order to another, a "_s
      u"leak that no single-café test would notice."_s,
      u"Số đơn lặp lại giữa các cộng đồng. Bộ đệm chỉ khóa theo số đơn có thể trao đơn của quán này cho quán kia, một "_s
      u"kiểu rò rỉ mà phép thử với một quán không phát hiện được."_s},
     {u"Key shared data by community as well as by its own number. Test with the same number in two communities."_s,
      u"Khóa dữ liệu dùng chung theo cả cộng đồng lẫn số riêng. Thử với cùng một số ở hai cộng đồng."_s},
     {u"Lotus caches its order 1024, ‘Two iced teas’, and Cedar caches its own order 1024, ‘One croissant’. With keys "_s
      u"made of community and number, Cedar sees only ‘One croissant’."_s,
      u"Quán Sen lưu đệm đơn 1024 ‘Hai trà đá’, quán Tre lưu đệm đơn 1024 của mình ‘Một bánh sừng bò’. Khi khóa theo "_s
      u"cộng đồng và số đơn, quán Tre chỉ thấy ‘Một bánh sừng bò’."_s}},
    {u"advanced-02",
     {u"Dropping the column while the desktop app still reads it breaks every café that has not updated, and the tips "_s
      u"it held cannot come back without a backup."_s,
      u"Xóa cột khi ứng dụng máy tính vẫn đọc nó sẽ làm hỏng mọi quán chưa cập nhật, và số tiền boa trong đó không lấy "_s
      u"lại được nếu không có bản sao lưu."_s},
     {u"Split a destructive change: add and fill, move the readers, and drop later with a backup and a tested way "_s
      u"back."_s,
      u"Tách thay đổi phá hủy: thêm và điền, chuyển nơi đọc, rồi mới xóa khi đã có bản sao lưu và cách quay lại đã "_s
      u"thử."_s},
     {u"Release r60 adds ‘tip_amount’ and fills it from ‘tip’. Release r61 moves the desktop app to ‘tip_amount’. "_s
      u"Release r62 drops ‘tip’, after a backup and a tested restore."_s,
      u"Bản r60 thêm ‘tip_amount’ và điền dữ liệu từ ‘tip’. Bản r61 chuyển ứng dụng máy tính sang đọc ‘tip_amount’. "_s
      u"Bản r62 mới xóa ‘tip’, sau khi đã sao lưu và thử khôi phục."_s}},
    {u"advanced-03",
     {u"The reviewer judged the changes they read, not the ones added later. A refund change touches money and needs "_s
      u"its own review."_s,
      u"Người đánh giá chỉ xét những thay đổi họ đã đọc, không xét phần thêm về sau. Thay đổi hoàn tiền liên quan đến "_s
      u"tiền nên cần được đánh giá riêng."_s},
     {u"An approval covers exactly what was reviewed. New changes need a new review or a separate patch."_s,
      u"Lượt duyệt chỉ áp dụng cho đúng phần đã được đánh giá. Thay đổi mới cần đánh giá mới hoặc bản vá riêng."_s},
     {u"An approved the rounding fix that turns 10.005 into 10.01. You then let refunds run 30 days instead of 14. Ask "_s
      u"An for a fresh review, or move the refund rule into a patch of its own."_s,
      u"An đã duyệt bản sửa làm tròn 10,005 thành 10,01. Sau đó bạn đổi thời hạn hoàn tiền từ 14 ngày thành 30 ngày. "_s
      u"Hãy nhờ An đánh giá lại, hoặc tách quy tắc hoàn tiền thành bản vá riêng."_s}},
    {u"advanced-04",
     {u"Job titles differ from café to café, so a module that tests a title works only where that name is used. A "_s
      u"permission lets each community decide who holds it."_s,
      u"Chức danh mỗi quán mỗi khác, nên mô-đun kiểm tra chức danh chỉ chạy ở nơi dùng đúng tên đó. Một quyền cho phép "_s
      u"mỗi cộng đồng tự quyết ai được giữ."_s},
     {u"Check a permission the module declares, never a job title. Each community grants it to its own roles."_s,
      u"Kiểm tra một quyền do mô-đun khai báo, không kiểm tra chức danh. Mỗi cộng đồng tự cấp quyền đó cho các vai trò "_s
      u"của mình."_s},
     {u"The module declares the permission ‘Issue refunds’. Lotus grants it to its managers and Cedar to its shift "_s
      u"leads, so Bao, a shift lead at Cedar, can refund without the title ‘Manager’."_s,
      u"Mô-đun khai báo quyền ‘Hoàn tiền’. Quán Sen cấp quyền đó cho quản lý, quán Tre cấp cho trưởng ca, nên Bảo, "_s
      u"trưởng ca của quán Tre, hoàn tiền được mà không cần chức danh ‘Quản lý’."_s}},
    {u"advanced-05",
     {u"A message that nobody answered may never have been read. Until someone confirms, the fix has no owner and can "_s
      u"sit unreviewed for days."_s,
      u"Tin nhắn chưa ai trả lời có thể chưa ai đọc. Khi chưa có người xác nhận, bản sửa không có ai phụ trách và có "_s
      u"thể nằm chờ đánh giá nhiều ngày."_s},
     {u"A handover is done when the receiver confirms it. Until then, the work is still yours."_s,
      u"Bàn giao chỉ xong khi người nhận xác nhận. Trước đó, việc vẫn là của bạn."_s},
     {u"Your channel post about the pickup fix has no reply by morning. Message Quang directly: ‘Can you take over the "_s
      u"review of the pickup fix? Please confirm.’ The handover is done when he says yes."_s,
      u"Sáng ra bài đăng về bản sửa nhận món vẫn chưa ai trả lời. Nhắn riêng cho Quang: ‘Anh nhận đánh giá bản sửa "_s
      u"nhận món giúp em nhé? Anh xác nhận giúp em.’ Việc bàn giao chỉ xong khi anh ấy đồng ý."_s}},
    {u"advanced-06",
     {u"A similar line from another café proves nothing about this complaint and can send the fix to the wrong place. "_s
      u"Only Cedar’s own records can confirm or rule out a double charge."_s,
      u"Một dòng tương tự của quán khác không chứng minh gì cho khiếu nại này và có thể khiến sửa sai chỗ. Chỉ hồ sơ "_s
      u"của chính quán Tre mới xác nhận hay loại trừ được việc trừ tiền hai lần."_s},
     {u"Evidence must match the complaint’s café, order and time. Look it up within your permissions and cite it."_s,
      u"Bằng chứng phải khớp quán, đơn hàng và thời điểm của khiếu nại. Tra trong phạm vi quyền của bạn và dẫn đúng "_s
      u"nguồn."_s},
     {u"The pasted line is Lotus order 512 at 10:02. Look up Cedar’s payments for yesterday: order 733 was charged "_s
      u"twice, at 18:20 and 18:21. Cite those two entries."_s,
      u"Dòng được dán là đơn 512 của quán Sen lúc 10:02. Tra các lần thanh toán hôm qua của quán Tre: đơn 733 bị trừ "_s
      u"tiền hai lần, lúc 18:20 và 18:21. Dẫn đúng hai mục đó."_s}},
    {u"advanced-07",
     {u"A real phone number in a shared video can be copied for as long as the video stays up. Acting at once and "_s
      u"telling the owner limits the harm and lets them decide what else is needed."_s,
      u"Số điện thoại thật trong video đã chia sẻ có thể bị sao chép chừng nào video còn đó. Xử lý ngay và báo chủ "_s
      u"cộng đồng giúp hạn chế thiệt hại và để họ quyết định cần làm gì thêm."_s},
     {u"Treat captured personal data as an incident: contain it, note who could see it and report it."_s,
      u"Coi dữ liệu cá nhân bị ghi lại là một sự cố: ngăn lan rộng, ghi lại ai có thể đã xem và báo cáo."_s},
     {u"The demo video in the team channel shows a customer’s number in a message banner. Remove it now, note that "_s
      u"twelve members could see it for an hour and tell the Lotus owner. Record again with notifications off."_s,
      u"Video demo trong kênh nhóm lộ số điện thoại của một khách trên thanh thông báo. Gỡ ngay, ghi lại rằng mười hai "_s
      u"thành viên có thể đã xem trong một giờ và báo chủ cộng đồng quán Sen. Quay lại với thông báo đã tắt."_s}},
    {u"advanced-08",
     {u"The first send may have succeeded even if its reply never arrived. Sending again could create a duplicate."_s,
      u"Lần gửi đầu có thể đã thành công dù phản hồi không đến. Gửi lại ngay có thể tạo hai bản ghi cho cùng một "_s
      u"việc."_s},
     {u"A timeout leaves the result unknown. Check the original operation before considering another send."_s,
      u"Hết thời gian chờ thì chưa rõ kết quả. Đối soát lần gửi đầu trước khi tính chuyện gửi lại."_s},
     {u"The screen stops responding after Send. Look up that submission’s receipt. If it arrived, don’t send again. If "_s
      u"you still can’t tell, keep the result unknown."_s,
      u"Bấm Gửi xong thì màn hình đứng yên. Hãy tra biên nhận của lần gửi đó. Nếu đã nhận thì không gửi lại. Nếu chưa "_s
      u"xác định được thì vẫn ghi là chưa rõ."_s}},
    {u"advanced-09",
     {u"Readers trust what they saw first. A silent edit leaves three cafés working from the wrong time, with no sign "_s
      u"that anything changed."_s,
      u"Người đọc tin điều họ thấy đầu tiên. Sửa âm thầm khiến ba quán vẫn làm việc theo giờ sai mà không hề biết có "_s
      u"gì thay đổi."_s},
     {u"Correct in the open: the old value, the right one and its source. Tell everyone who read it."_s,
      u"Đính chính công khai: giá trị cũ, giá trị đúng và nguồn. Báo cho mọi người đã đọc."_s},
     {u"Add the line ‘Correction: the outage began at 09:10, not 09:40, as the server logs show.’ Send it to Lotus, "_s
      u"Cedar and the third café."_s,
      u"Thêm dòng ‘Đính chính: sự cố bắt đầu lúc 09:10, không phải 09:40, theo nhật ký máy chủ.’ Gửi cho quán Sen, "_s
      u"quán Tre và quán thứ ba."_s}},
    {u"advanced-10",
     {u"Updating the reference image makes the test accept whatever changed, intended or not. Finding the cause first "_s
      u"keeps a real layout bug from becoming the new normal."_s,
      u"Cập nhật ảnh tham chiếu khiến phép thử chấp nhận mọi thay đổi, dù có chủ ý hay không. Tìm nguyên nhân trước "_s
      u"giúp một lỗi bố cục thật không trở thành chuẩn mới."_s},
     {u"Understand a visual difference before accepting it. Update the reference only for an intended, reviewed "_s
      u"change."_s,
      u"Hiểu chỗ khác biệt về hình ảnh trước khi chấp nhận. Chỉ cập nhật ảnh tham chiếu cho thay đổi có chủ ý và đã "_s
      u"được đánh giá."_s},
     {u"‘Cà phê sữa đá’ now wraps because a font update made the text wider. Widen the menu column, and the test "_s
      u"passes again without a new reference image."_s,
      u"‘Cà phê sữa đá’ giờ xuống dòng vì bản cập nhật phông chữ làm chữ rộng hơn. Nới rộng cột thực đơn, phép thử đạt "_s
      u"lại mà không cần ảnh tham chiếu mới."_s}},
    {u"advanced-11",
     {u"A module that crashes without an optional service fails for every client that lacks it. Refunds are the main "_s
      u"job; loyalty points are an extra."_s,
      u"Mô-đun bị sập khi thiếu một dịch vụ tùy chọn sẽ hỏng với mọi khách hàng không có dịch vụ đó. Hoàn tiền là việc "_s
      u"chính; tích điểm chỉ là phần thêm."_s},
     {u"Treat an optional service as optional: detect it and skip its step when it is absent. Test both cases."_s,
      u"Coi dịch vụ tùy chọn đúng là tùy chọn: kiểm tra có hay không và bỏ qua bước đó khi thiếu. Thử cả hai trường "_s
      u"hợp."_s},
     {u"At the second client the module finds no loyalty service at start-up. A refund of ‘Two sandwiches’ still "_s
      u"completes, and the screen says ‘Loyalty points are not available here.’"_s,
      u"Ở khách hàng thứ hai, mô-đun không thấy dịch vụ tích điểm khi khởi động. Lần hoàn tiền ‘Hai bánh mì kẹp’ vẫn "_s
      u"hoàn tất, và màn hình ghi ‘Nơi này không có tích điểm.’"_s}},
    {u"advanced-12",
     {u"Signing off with an untested check passes a hidden risk to the client. They should accept it knowingly, or "_s
      u"wait until it is tested."_s,
      u"Ký nghiệm thu khi còn mục chưa thử là chuyển rủi ro ẩn sang khách hàng. Họ cần chấp nhận rủi ro đó khi đã biết "_s
      u"rõ, hoặc chờ thử xong."_s},
     {u"Accept only what has evidence. Name the untested check and let the client choose."_s,
      u"Chỉ nghiệm thu điều có bằng chứng. Nêu rõ mục chưa thử và để khách hàng lựa chọn."_s},
     {u"Four checks passed at Lotus; offline saving was never tried. Say: ‘We can test offline saving on Thursday, or "_s
      u"you can accept that risk in writing today.’"_s,
      u"Bốn mục đã đạt ở quán Sen; việc lưu ngoại tuyến chưa ai thử. Hãy nói: ‘Mình có thể thử lưu ngoại tuyến vào thứ "_s
      u"Năm, hoặc anh chị chấp nhận rủi ro đó bằng văn bản hôm nay.’"_s}},
}};

// Finds the row for an id by walking the table from the start, and is the single place where
// reason() and text() decide whether a case exists. The result points into the constant table, so
// callers must not free it, and it stays valid while the program runs normally. Null is the only
// sign of failure, so each caller has to test for it before reading a field. With 36 rows a plain
// scan is enough, and the rows need no sorting: basic-01 is found at the first comparison,
// developer-03 at the fifteenth and advanced-12 at the last.
const Row* find(const QString& id) {
    // Iterates by reference, which matters for more than speed. The address of the element is
    // returned from inside the loop, so a by-value loop variable would give the caller a pointer
    // to a copy that no longer exists.
    for (const Row& row : rows) {
        // The view wraps the stored characters without building a QString for each row; it
        // measures the literal up to its terminating zero. The comparison is exact: case, spaces
        // and leading zeros all count. 'developer-07' matches its row, while 'Developer-07',
        // 'developer-7' and 'developer-07 ' match none, so a caller that takes ids from loose
        // input has to normalise them first.
        if (id == QStringView(row.id))
            return &row;
    }
    // Reached only after all rows have been compared without a match. A null or empty id ends up
    // here as well, because each of the 36 rows has a non-empty id. There is no default row, so an
    // unknown id such as 'basic-13' can't be answered with another case's text.
    return nullptr;
}

// Reduces a language pair to the one string the learner will see. Both public lookups end here, so
// the meaning of the flag is settled in one place: true selects Vietnamese, false English. It
// takes the pair by reference and returns a QString by value, so the result doesn't depend on how
// long the pair lives. A third language would need more than this function, since a bool can't
// express it and the flag runs through the public signatures too.
QString pick(const Bilingual& pair, bool vi) {
    // There is no fallback between the languages: if a row's Vietnamese text were left empty, a
    // Vietnamese learner would get an empty string and not the English one. A new row therefore
    // needs both halves filled in, as all the present rows have.
    return vi ? pair.vi : pair.en;
}

}  // namespace

// Searches for the row, then chooses the language of its reason. It has no flag for the kind of
// text, because the reason is kept apart from the principle and example that text() serves. An
// unknown id gives an empty optional and not an empty string, so the caller can tell 'no such
// case' from a text. For example, reason('basic-02', false) finds the second row and returns the
// English string that begins 'Access follows a person or an organisation'; the same call with true
// returns its Vietnamese partner, and 'basic-99' returns nothing.
std::optional<QString> reason(const QString& id, bool vi) {
    // Keeps a pointer and not a copy of the row, so the six strings stay in the table and only the
    // chosen one is passed on. The id alone decides the row; the language plays no part until a
    // row has been found, so a case is either known in both languages or in neither.
    const Row* row = find(id);
    // This test has to come before the row is used: find() returns null for an unknown id, and
    // reading a field through a null pointer is undefined behaviour. Returning here also keeps the
    // failure quiet, with no log entry or exception, so it is up to the caller to check the
    // optional before using its value.
    if (!row)
        return std::nullopt;
    // The QString returned by pick() is moved into the optional, so the caller holds a value of
    // its own and may change it without touching the table.
    return pick(row->reason, vi);
}

// Makes two independent choices once the row is known: the example flag selects principle or
// worked example, then vi selects the language. That gives four possible answers per case. For
// developer-09 in English, false returns 'Tag each request and show a result only while its tag is
// current.', and true returns the story of the searches for 'pho' and 'pho bo'. The two flags are
// neighbouring bools, so swapping them at a call compiles without complaint: a request for the
// English example, (false, true), would become (true, false) and return the Vietnamese principle.
std::optional<QString> text(const QString& id, bool vi, bool example) {
    // Uses the same search as reason(), so the two agree on which ids exist: an id that has a
    // reason also has a principle and an example. A caller that has just received a reason can ask
    // for either of the others with the same id and will find the row again.
    const Row* row = find(id);
    // Guards the two field reads below. Both row->principle and row->example are evaluated to form
    // the arguments, whichever one is wanted in the end, so a null row must be turned away before
    // that call and not inside the lambda.
    if (!row)
        return std::nullopt;
    // Chooses the kind of text but leaves the language open, so the result is still a pair. The
    // explicit reference return type is needed to avoid a copy: with a deduced type the lambda
    // would return a whole Bilingual by value, copying both languages to use one. The references
    // stay valid because the arguments are fields of a row in the static table, not temporaries.
    // The second parameter is called 'worked' because 'example' is already the captured flag, and
    // a parameter may not share the name of a capture.
    const auto reply = [example](const Bilingual& principle, const Bilingual& worked) -> const Bilingual& {
        // Both parameters have the same type, so the compiler can't notice if they are passed in
        // the wrong order. The first must be the principle and the second the worked example, or
        // the flag would have the opposite effect for every case at once.
        return example ? worked : principle;
    };
    // Works from the inside out: the lambda settles the kind, then pick() settles the language and
    // returns the one string wanted. Take text('advanced-05', false, true): the row is found, the
    // flag selects the worked example, and pick() returns its English half, which begins 'Your
    // channel post about the pickup fix has no reply by morning.' With example false, the same
    // path returns 'A handover is done when the receiver confirms it. Until then, the work is
    // still yours.' A further kind of text would need a new field in Row and something wider than
    // a bool to select it.
    return pick(reply(row->principle, row->example), vi);
}

}  // namespace PartnerCoaching
