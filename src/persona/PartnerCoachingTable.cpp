#include "persona/PartnerCoaching.h"

#include <array>

namespace PartnerCoaching {

namespace {

struct Pair {
    const char16_t* en;
    const char16_t* vi;
};

struct Row {
    const char16_t* id;
    Pair reason;
    Pair principle;
    Pair example;
};

// One row per case of the case book, in book order.
constexpr std::array<Row, 36> rows{{
    {u"basic-01",
     {u"Code kept in a shared place drags one client’s needs into every other client’s work. A repository of the "
      u"client’s own keeps its requests and changes where the right people see them.",
      u"Mã đặt ở chỗ dùng chung sẽ kéo nhu cầu của một khách hàng vào công việc của mọi khách hàng khác. Một kho mã "
      u"riêng giữ yêu cầu và thay đổi của khách hàng ở đúng nơi những người liên quan nhìn thấy."},
     {u"Client work lives in the client’s own repository. Only what every client needs moves into the core, through "
      u"review.",
      u"Việc của khách hàng nằm trong kho mã riêng của khách hàng. Chỉ phần mọi khách hàng đều cần mới vào lõi chung, "
      u"qua đánh giá."},
     {u"The new client’s returns demo goes into a repository in its own community, with ‘Print return slip’ as an "
      u"issue there. The date picker that every café uses can be proposed for the core in a reviewed patch.",
      u"Bản demo đổi trả của khách hàng mới được đặt vào một kho mã trong cộng đồng của họ, với mục issue ‘In phiếu "
      u"đổi trả’ ở đó. Bộ chọn ngày mà mọi quán đều dùng có thể được đề xuất đưa vào lõi qua một bản vá có đánh giá."}},
    {u"basic-02",
     {u"Access follows a person or an organisation, not a project. Letting the client ride on the partner’s rights "
      u"would hide who can change what.",
      u"Quyền truy cập gắn với một người hay một tổ chức, không gắn với dự án. Cho khách hàng dùng ké quyền của đối "
      u"tác sẽ che mất việc ai được thay đổi gì."},
     {u"Every member gets their own access. Grant the smallest role the work requires.",
      u"Mỗi thành viên có quyền riêng. Chỉ cấp vai trò nhỏ nhất mà công việc cần."},
     {u"The partner keeps its push right on the core. The client joins the pilot community as a tester, approved by "
      u"the community owner, and cannot push to the core.",
      u"Đối tác vẫn giữ quyền đẩy mã lên lõi. Khách hàng tham gia cộng đồng chạy thử với vai trò người kiểm thử, do "
      u"chủ cộng đồng phê duyệt, và không đẩy mã lên lõi được."}},
    {u"basic-03",
     {u"A request that stays in one person’s messages can be forgotten or fixed twice. In the shared list everyone "
      u"sees it, can discuss it and can track it to the end.",
      u"Yêu cầu chỉ nằm trong tin nhắn của một người có thể bị quên hoặc bị sửa hai lần. Trong danh sách chung, ai "
      u"cũng thấy, cùng trao đổi và theo dõi được đến khi xong."},
     {u"Put every request in the team’s shared list. Record the reporter’s words, the screen and evidence made with "
      u"test data.",
      u"Đưa mọi yêu cầu vào danh sách chung của nhóm. Ghi lời người báo, tên màn hình và bằng chứng làm bằng dữ liệu "
      u"thử."},
     {u"The owner writes that ‘Spicy beef noodle soup’ is cut off on the pickup screen. File a request titled ‘Long "
      u"dish names cut off on pickup screen’ with her words and a screenshot of a test order.",
      u"Chủ quán nhắn rằng tên ‘Bún bò cay đặc biệt’ bị cắt trên màn hình nhận món. Tạo yêu cầu tiêu đề ‘Tên món dài "
      u"bị cắt trên màn hình nhận món’, kèm lời chị ấy và ảnh chụp màn hình của một đơn thử."}},
    {u"basic-04",
     {u"An author reads their own patch with the same blind spots they wrote it with. An independent review before the "
      u"merge request catches what the author cannot see.",
      u"Người viết đọc bản vá của mình với đúng những điểm mù lúc viết. Một lượt đánh giá độc lập trước khi yêu cầu "
      u"hợp nhất sẽ bắt được điều người viết không thấy."},
     {u"Authors never approve their own patch. The merge is requested only after an independent review.",
      u"Người viết không tự duyệt bản vá. Chỉ yêu cầu hợp nhất sau khi có đánh giá độc lập."},
     {u"You hand the pickup patch to Minh, the evening coordinator, without approving it. Lan, who did not work on it, "
      u"reviews it. Only after Lan approves does Minh request the merge.",
      u"Bạn bàn giao bản vá nhận món cho Minh, điều phối viên ca tối, mà không tự duyệt. Lan, người không tham gia "
      u"viết, đánh giá bản vá. Chỉ sau khi Lan duyệt, Minh mới yêu cầu hợp nhất."}},
    {u"basic-05",
     {u"Two seats that one operator drives on one Mac share the same knowledge and the same mistakes. A review between "
      u"them would look independent without being so.",
      u"Hai tài khoản do cùng một người điều khiển trên cùng một máy Mac có chung hiểu biết và chung sai sót. Đánh giá "
      u"giữa hai tài khoản đó trông như độc lập nhưng thật ra không phải."},
     {u"Independence comes from a different person, not a different account. Ask someone who took no part in the "
      u"change.",
      u"Tính độc lập đến từ một người khác, không phải một tài khoản khác. Hãy nhờ người không tham gia thay đổi."},
     {u"Seat A wrote the receipt patch, and seat B runs on the same Mac for the same operator. Ask Hoa, who has not "
      u"seen the change, to review it instead.",
      u"Tài khoản A viết bản vá hóa đơn, còn tài khoản B chạy trên cùng máy Mac cho cùng một người. Hãy nhờ Hoa, người "
      u"chưa xem thay đổi này, đánh giá thay."}},
    {u"basic-06",
     {u"A shared login makes every action look like yours and hands the tester all of your rights. Membership gives "
      u"her exactly the access her role needs and keeps every action traceable.",
      u"Dùng chung tài khoản khiến mọi thao tác trông như của bạn và trao cho người kiểm thử mọi quyền của bạn. Tư "
      u"cách thành viên chỉ cấp đúng quyền vai trò của cô ấy cần và giữ được dấu vết ai làm gì."},
     {u"Signing in proves identity; membership grants access. Never lend a login.",
      u"Đăng nhập chứng minh danh tính; tư cách thành viên mới cấp quyền. Không bao giờ cho mượn tài khoản."},
     {u"Thu signs in to Quib and sees Lotus but cannot open the pickup module. Message the Lotus owner: ‘Please add "
      u"Thu to Lotus as a tester for the pickup pilot.’",
      u"Thu đăng nhập Quib, thấy quán Sen nhưng không mở được mô-đun nhận món. Nhắn chủ cộng đồng quán Sen: ‘Nhờ anh "
      u"thêm Thu vào quán Sen với vai trò kiểm thử cho đợt chạy thử nhận món.’"}},
    {u"basic-07",
     {u"Broad rights turn one investigation into a risk for every community. A mistake or a leak can reach only as far "
      u"as the access that was granted.",
      u"Quyền rộng biến một cuộc điều tra thành rủi ro cho mọi cộng đồng. Một sai sót hay rò rỉ chỉ lan xa đến mức "
      u"quyền đã cấp cho phép."},
     {u"Grant the smallest access that answers the question, and only for as long as it is needed.",
      u"Chỉ cấp quyền nhỏ nhất đủ để trả lời câu hỏi, và chỉ trong thời gian cần."},
     {u"Order 318 vanished at Cedar. Give the agent read access to Cedar’s order log until the investigation closes on "
      u"Friday. It cannot edit orders or open other communities.",
      u"Đơn 318 của quán Tre biến mất. Cấp cho tác nhân quyền đọc nhật ký đơn hàng của quán Tre đến khi cuộc điều tra "
      u"kết thúc vào thứ Sáu. Tác nhân không sửa được đơn và không mở được cộng đồng khác."}},
    {u"basic-08",
     {u"A summary that mixes tests with guesses leads the reader to trust what nobody checked. Labelled claims show "
      u"which café still needs a test before anyone decides.",
      u"Bản tóm tắt trộn lẫn điều đã thử với điều phỏng đoán khiến người đọc tin cả những gì chưa ai kiểm tra. Ghi rõ "
      u"từng ý cho thấy quán nào còn cần thử trước khi quyết định."},
     {u"Label each claim as observed, reported or assumed. Say where and on which revision you checked.",
      u"Ghi rõ mỗi ý là đã quan sát, được báo lại hay còn giả định. Nêu nơi và phiên bản bạn đã kiểm tra."},
     {u"Write ‘Observed: saving works at Lotus on r52. Assumed: Cedar behaves the same; not yet tested.’ The manager "
      u"then knows that Cedar still needs a save test.",
      u"Ghi ‘Đã quan sát: lưu được ở quán Sen trên r52. Giả định: quán Tre cũng vậy; chưa thử.’ Quản lý sẽ biết quán "
      u"Tre vẫn cần thử lưu."}},
    {u"basic-09",
     {u"A blank field could mean the draft vanished or the wrong record opened. Repeating the same steps with a known "
      u"draft helps tell them apart.",
      u"Ô trống có thể do mất bản nháp hoặc mở nhầm bản ghi. Làm lại đúng các bước với một bản nháp mẫu giúp phân biệt "
      u"hai trường hợp."},
     {u"Document the setup, sample, steps, expected result, actual result and impact. Include diagnostic evidence.",
      u"Ghi môi trường, mẫu, các bước, kết quả mong đợi, thực tế và ảnh hưởng. Kèm bằng chứng."},
     {u"On the test Mac, save the sample note ‘Two trays’ and reopen it. The field is blank, so the next shift misses "
      u"the count. Include the build and a test screenshot.",
      u"Trên máy thử, lưu ghi chú mẫu ‘Hai khay’ rồi mở lại. Ô trống nên ca sau không biết số khay. Ghi rõ bản cài và "
      u"kèm ảnh màn hình thử."}},
    {u"basic-10",
     {u"Real orders carry customers’ names and another café’s business. Showing them to a new café shares data it has "
      u"no right to see, even in a friendly demo.",
      u"Đơn thật chứa tên khách và việc kinh doanh của một quán khác. Đưa cho quán mới xem là chia sẻ dữ liệu họ không "
      u"có quyền thấy, dù chỉ là buổi demo thân thiện."},
     {u"Demo with invented data in a private test community. Real orders stay with the café they belong to.",
      u"Trình diễn bằng dữ liệu bịa ra trong một cộng đồng thử nghiệm riêng. Đơn thật ở lại với quán sở hữu nó."},
     {u"Fill a test community with orders such as ‘Table 3, An, two iced coffees’. Show the pickup module on those; "
      u"Lotus’s real orders never appear.",
      u"Tạo trong cộng đồng thử các đơn như ‘Bàn 3, An, hai cà phê đá’. Trình diễn mô-đun nhận món trên các đơn đó; "
      u"đơn thật của quán Sen không bao giờ xuất hiện."}},
    {u"basic-11",
     {u"Pel runs only on your computer and has no link to the course records or to your lead. Asking it to mark the "
      u"work done would only give the false impression that it happened.",
      u"Pel chỉ chạy trên máy của bạn và không kết nối với hồ sơ khóa học hay trưởng nhóm. Nhờ Pel đánh dấu là xong "
      u"chỉ tạo cảm giác sai rằng việc đó đã được làm."},
     {u"Pel is a local rehearsal tool. Completion, credit and messages come from the people and systems that can "
      u"verify them.",
      u"Pel là công cụ luyện tập trên máy. Việc xác nhận hoàn thành, chứng nhận và tin nhắn phải do người và hệ thống "
      u"kiểm chứng được đảm nhận."},
     {u"You finish the handover lab. Pel can help you rehearse the report, but you send your lead the message "
      u"yourself: ‘Handover lab practised; please check my note.’",
      u"Bạn làm xong bài thực hành bàn giao. Pel có thể giúp bạn tập phần báo cáo, nhưng chính bạn gửi tin cho trưởng "
      u"nhóm: ‘Em đã luyện bài bàn giao; nhờ anh kiểm tra ghi chú của em.’"}},
    {u"basic-12",
     {u"Sending the reminder to answer a status question changes the very thing the lead asked about. The lead wanted "
      u"to know what happened, not to make it happen.",
      u"Gửi lời nhắc để trả lời một câu hỏi trạng thái là thay đổi chính điều trưởng nhóm đang hỏi. Trưởng nhóm muốn "
      u"biết việc gì đã xảy ra, không yêu cầu làm cho nó xảy ra."},
     {u"A status question asks for facts, not actions. Report what the evidence shows.",
      u"Câu hỏi trạng thái cần sự thật, không cần hành động. Báo đúng điều bằng chứng cho thấy."},
     {u"The lead asks whether the Lotus reminder went out. The outbox shows it prepared but not sent, so reply: "
      u"‘Prepared on Monday, not sent yet.’ Send it only if the lead asks you to.",
      u"Trưởng nhóm hỏi lời nhắc cho quán Sen đã gửi chưa. Hộp thư đi cho thấy đã soạn nhưng chưa gửi, nên trả lời: "
      u"‘Đã soạn hôm thứ Hai, chưa gửi.’ Chỉ gửi khi trưởng nhóm yêu cầu."}},
    {u"developer-01",
     {u"A copied module doubles every later fix and lets the two versions drift apart. A setting keeps one code path "
      u"while each café gets its own rule.",
      u"Mô-đun sao chép khiến mọi bản sửa về sau phải làm hai lần và hai bản dần khác nhau. Một thiết lập giữ một "
      u"luồng mã duy nhất mà mỗi quán vẫn có quy tắc riêng."},
     {u"Make the difference a per-community setting with a safe default. Keep one module.",
      u"Biến điểm khác nhau thành thiết lập theo từng cộng đồng với giá trị mặc định an toàn. Giữ một mô-đun."},
     {u"Add the setting ‘Return approver’ with the values ‘Any cashier’ and ‘Manager’. Lotus keeps the default ‘Any "
      u"cashier’; Cedar chooses ‘Manager’, so a cashier’s return waits for approval there.",
      u"Thêm thiết lập ‘Người duyệt đổi trả’ với hai giá trị ‘Mọi thu ngân’ và ‘Quản lý’. Quán Sen giữ mặc định ‘Mọi "
      u"thu ngân’; quán Tre chọn ‘Quản lý’, nên hàng đổi trả do thu ngân nhập sẽ chờ duyệt ở đó."}},
    {u"developer-02",
     {u"A package that reads a key from your laptop works only for you, and publishing it could leak Lotus’s secret. "
      u"Each community must supply its own settings.",
      u"Gói đọc khóa trên máy bạn chỉ chạy được với bạn, và xuất bản nó có thể làm lộ bí mật của quán Sen. Mỗi cộng "
      u"đồng phải tự cung cấp thiết lập của mình."},
     {u"A package declares what it needs and carries no secrets. Build it on a clean machine before publishing.",
      u"Gói khai báo những gì nó cần và không chứa bí mật. Dựng thử trên máy sạch trước khi xuất bản."},
     {u"The pickup package declares the setting ‘Pickup API key’ without a value. Cedar enters its own key after "
      u"installing. The build on a clean machine succeeds without your laptop.",
      u"Gói nhận món khai báo thiết lập ‘Khóa API nhận món’ mà không kèm giá trị. Quán Tre tự nhập khóa của mình sau "
      u"khi cài. Bản dựng trên máy sạch chạy được mà không cần máy của bạn."}},
    {u"developer-03",
     {u"A green /health says the service is up and which revision it runs, not what the tab shows. Reading more into "
      u"it can close a bug that is still on screen.",
      u"/health báo xanh chỉ cho biết dịch vụ đang chạy và chạy bản nào, không cho biết thẻ đang hiển thị gì. Suy diễn "
      u"quá mức có thể khiến một lỗi vẫn còn trên màn hình bị đóng."},
     {u"/health shows that the service answers and which revision it runs. Check the screen itself for what users see.",
      u"/health cho biết dịch vụ còn trả lời và đang chạy bản nào. Muốn biết người dùng thấy gì, hãy kiểm tra chính "
      u"màn hình."},
     {u"/health answers with r51 while the fix is in r52, so the old column is expected. After deploying r52, check "
      u"that /health reports r52, then open the pickup tab and look for the new column.",
      u"/health trả về r51 trong khi bản sửa nằm ở r52, nên cột cũ vẫn hiện là đúng. Sau khi triển khai r52, kiểm tra "
      u"/health báo r52 rồi mở thẻ nhận món để tìm cột mới."}},
    {u"developer-04",
     {u"Downloading the whole history copies other people’s private messages onto your laptop. A filtered query reads "
      u"only what the question needs and returns results you can cite.",
      u"Tải cả lịch sử kênh là chép tin nhắn riêng của người khác về máy bạn. Truy vấn có bộ lọc chỉ đọc đúng phần câu "
      u"hỏi cần và cho kết quả có thể dẫn chứng."},
     {u"Ask the channel a narrow question. Filter by community, order and day.",
      u"Hỏi kênh một câu hỏi hẹp. Lọc theo cộng đồng, đơn hàng và ngày."},
     {u"The payment for Cedar order 2207 failed on 14 May. Query the channel for Cedar, order 2207 and 14 May only, "
      u"and cite the three messages it returns.",
      u"Lần thanh toán đơn 2207 của quán Tre bị lỗi ngày 14 tháng 5. Chỉ truy vấn kênh theo quán Tre, đơn 2207 và ngày "
      u"14 tháng 5, rồi dẫn ba tin nhắn tìm được."}},
    {u"developer-05",
     {u"A private event kind means nobody else understands your events until they write new code. The shared type is "
      u"already understood by the other modules and the desktop app.",
      u"Một loại sự kiện riêng khiến không ai hiểu sự kiện của bạn cho đến khi họ viết thêm mã. Loại dùng chung vốn đã "
      u"được các mô-đun khác và ứng dụng máy tính hiểu."},
     {u"Use the shared event type. Propose a catalogue change only when a field you need is missing.",
      u"Dùng loại sự kiện chung. Chỉ đề xuất sửa danh mục khi thiếu trường bạn cần."},
     {u"The demo publishes order 57 as a shared order-ready event, and the desktop app shows it at once. Only if the "
      u"demo needs a field such as ‘Pickup shelf’ that the type lacks, propose adding it.",
      u"Bản demo phát đơn 57 bằng sự kiện báo đơn sẵn sàng dùng chung, và ứng dụng máy tính hiện ngay. Chỉ khi cần một "
      u"trường như ‘Kệ nhận món’ mà loại đó chưa có thì mới đề xuất bổ sung."}},
    {u"developer-06",
     {u"Orders shown under the wrong café’s name put one community’s data in front of another community’s staff. "
      u"However briefly it lasts, it is a data leak.",
      u"Đơn hiện dưới tên quán khác là đưa dữ liệu của cộng đồng này ra trước nhân viên cộng đồng kia. Dù chỉ thoáng "
      u"qua, đó vẫn là rò rỉ dữ liệu."},
     {u"On a switch, clear the old community’s lists and drop its late replies before showing the new one.",
      u"Khi chuyển, xóa danh sách của cộng đồng cũ và bỏ các phản hồi đến muộn của nó trước khi hiện cộng đồng mới."},
     {u"You switch from Lotus to Cedar while Lotus’s order list is still loading. The list empties at once, the late "
      u"Lotus reply is dropped, and only Cedar’s orders appear.",
      u"Bạn chuyển từ quán Sen sang quán Tre khi danh sách đơn của quán Sen vẫn đang tải. Danh sách được xóa ngay, "
      u"phản hồi muộn của quán Sen bị bỏ, và chỉ đơn của quán Tre hiện ra."}},
    {u"developer-07",
     {u"A record carried in the notice may already be out of date when it lands. Fetching from pellax-base keeps one "
      u"source of truth for every copy.",
      u"Bản ghi đi kèm thông báo có thể đã cũ khi đến nơi. Lấy dữ liệu từ pellax-base giữ một nguồn đáng tin duy nhất "
      u"cho mọi bản sao."},
     {u"The notice names what changed; the app fetches the current record from pellax-base.",
      u"Thông báo chỉ nêu bản ghi nào đã đổi; ứng dụng lấy bản ghi hiện tại từ pellax-base."},
     {u"A notice says ‘Order 88 changed’. The desktop app fetches order 88 from pellax-base and replaces its stale "
      u"row. If the fetch fails, it marks the row as out of date and tries again.",
      u"Thông báo ghi ‘Đơn 88 đã đổi’. Ứng dụng máy tính lấy đơn 88 từ pellax-base và thay dòng đã cũ. Nếu lấy thất "
      u"bại, ứng dụng đánh dấu dòng đó là đã cũ và thử lại."}},
    {u"developer-08",
     {u"The editor can close after a failed save. Reopening the intended record catches both missing text and a save "
      u"to the wrong place.",
      u"Cửa sổ có thể đóng dù lưu thất bại. Mở lại đúng bản ghi giúp phát hiện cả trường hợp mất chữ lẫn lưu nhầm "
      u"chỗ."},
     {u"Check the destination and saved value. The editor can close even when saving fails.",
      u"Kiểm tra màn hình đích và giá trị đã lưu. Lưu lỗi thì cửa sổ vẫn có thể đóng."},
     {u"Save ‘Six cups’ in the shift note. Check that you return to the right shift and reopen its note. It should "
      u"still say ‘Six cups’.",
      u"Lưu ‘Sáu ly’ vào ghi chú ca. Kiểm tra ứng dụng đã về đúng ca rồi mở lại ghi chú. Dòng ‘Sáu ly’ phải còn đó."}},
    {u"developer-09",
     {u"Replies can arrive in any order. Showing whichever comes last can put the results of an old search under the "
      u"words the user typed now.",
      u"Phản hồi có thể về theo bất kỳ thứ tự nào. Hiện kết quả về sau cùng có thể đặt kết quả của lần tìm cũ dưới từ "
      u"khóa người dùng vừa gõ."},
     {u"Tag each request and show a result only while its tag is current.",
      u"Gắn mã cho mỗi yêu cầu và chỉ hiện kết quả khi mã đó vẫn là mã hiện hành."},
     {u"The search for ‘pho’ gets token 1 and the search for ‘pho bo’ gets token 2. The token 1 reply arrives last; "
      u"token 2 is current, so the list keeps the ‘pho bo’ results.",
      u"Lần tìm ‘phở’ có mã 1, lần tìm ‘phở bò’ có mã 2. Kết quả của mã 1 về sau cùng; mã 2 là mã hiện hành nên danh "
      u"sách giữ kết quả của ‘phở bò’."}},
    {u"developer-10",
     {u"A pale tint is lost on people who cannot tell the colours apart, and a screen reader says nothing about it. "
      u"They cannot know which table is chosen.",
      u"Màu nền nhạt không giúp được người khó phân biệt màu, và trình đọc màn hình không đọc ra. Họ không thể biết "
      u"bàn nào đang được chọn."},
     {u"Never show a choice by colour alone. Add a visible mark and expose the selected state.",
      u"Không thể hiện lựa chọn chỉ bằng màu. Thêm dấu hiệu nhìn thấy được và báo trạng thái đã chọn."},
     {u"Table 4 gets a tick and a border when it is chosen. The screen reader now says ‘Bàn 4, đã chọn’, while table 5 "
      u"is read as ‘Bàn 5’.",
      u"Bàn 4 có dấu tích và viền khi được chọn. Trình đọc màn hình giờ đọc ‘Bàn 4, đã chọn’, còn bàn 5 được đọc là "
      u"‘Bàn 5’."}},
    {u"developer-11",
     {u"The risky code runs in the desktop app, where unit tests of the shared code never go. Only a test on the app "
      u"itself can show that the note survives a restart.",
      u"Phần mã có rủi ro chạy trong ứng dụng máy tính, nơi phép thử đơn vị của mã chung không chạm tới. Chỉ phép thử "
      u"trên chính ứng dụng mới cho thấy ghi chú còn sau khi khởi động lại."},
     {u"Test where the risky behaviour runs. Offline storage needs a test on the desktop app.",
      u"Thử ở đúng nơi hành vi có rủi ro chạy. Việc lưu ngoại tuyến cần phép thử trên ứng dụng máy tính."},
     {u"Take the desktop app offline, save the shift note ‘Fridge 2 is warm’ and restart the app. The test passes only "
      u"if the note is still there.",
      u"Đưa ứng dụng máy tính về ngoại tuyến, lưu ghi chú ca ‘Tủ lạnh 2 bị ấm’ rồi khởi động lại ứng dụng. Phép thử "
      u"chỉ đạt khi ghi chú vẫn còn."}},
    {u"developer-12",
     {u"Sample data makes a broken session look healthy and can show one account’s data to someone else. The user "
      u"needs to learn that they must sign in again.",
      u"Dữ liệu mẫu làm phiên đăng nhập hỏng trông như vẫn ổn và có thể hiện dữ liệu của tài khoản này cho người khác. "
      u"Người dùng cần biết là phải đăng nhập lại."},
     {u"A 401 means the session has expired or is missing. Ask the user to sign in again, then retry.",
      u"Lỗi 401 nghĩa là phiên đã hết hạn hoặc không có. Đề nghị người dùng đăng nhập lại rồi thử lại."},
     {u"The order screen loads, and its first request returns 401. The module shows ‘Your session has ended. Please "
      u"sign in again.’ After sign-in it retries the request and shows the café’s orders.",
      u"Màn hình đơn hàng đã tải, yêu cầu đầu tiên trả về 401. Mô-đun hiện ‘Phiên đăng nhập đã hết. Hãy đăng nhập "
      u"lại.’ Sau khi đăng nhập, mô-đun thử lại yêu cầu và hiện đơn của quán."}},
    {u"advanced-01",
     {u"Order numbers repeat across communities. A cache keyed by number alone can hand one café’s order to another, a "
      u"leak that no single-café test would notice.",
      u"Số đơn lặp lại giữa các cộng đồng. Bộ đệm chỉ khóa theo số đơn có thể trao đơn của quán này cho quán kia, một "
      u"kiểu rò rỉ mà phép thử với một quán không phát hiện được."},
     {u"Key shared data by community as well as by its own number. Test with the same number in two communities.",
      u"Khóa dữ liệu dùng chung theo cả cộng đồng lẫn số riêng. Thử với cùng một số ở hai cộng đồng."},
     {u"Lotus caches its order 1024, ‘Two iced teas’, and Cedar caches its own order 1024, ‘One croissant’. With keys "
      u"made of community and number, Cedar sees only ‘One croissant’.",
      u"Quán Sen lưu đệm đơn 1024 ‘Hai trà đá’, quán Tre lưu đệm đơn 1024 của mình ‘Một bánh sừng bò’. Khi khóa theo "
      u"cộng đồng và số đơn, quán Tre chỉ thấy ‘Một bánh sừng bò’."}},
    {u"advanced-02",
     {u"Dropping the column while the desktop app still reads it breaks every café that has not updated, and the tips "
      u"it held cannot come back without a backup.",
      u"Xóa cột khi ứng dụng máy tính vẫn đọc nó sẽ làm hỏng mọi quán chưa cập nhật, và số tiền boa trong đó không lấy "
      u"lại được nếu không có bản sao lưu."},
     {u"Split a destructive change: add and fill, move the readers, and drop later with a backup and a tested way "
      u"back.",
      u"Tách thay đổi phá hủy: thêm và điền, chuyển nơi đọc, rồi mới xóa khi đã có bản sao lưu và cách quay lại đã "
      u"thử."},
     {u"Release r60 adds ‘tip_amount’ and fills it from ‘tip’. Release r61 moves the desktop app to ‘tip_amount’. "
      u"Release r62 drops ‘tip’, after a backup and a tested restore.",
      u"Bản r60 thêm ‘tip_amount’ và điền dữ liệu từ ‘tip’. Bản r61 chuyển ứng dụng máy tính sang đọc ‘tip_amount’. "
      u"Bản r62 mới xóa ‘tip’, sau khi đã sao lưu và thử khôi phục."}},
    {u"advanced-03",
     {u"The reviewer judged the changes they read, not the ones added later. A refund change touches money and needs "
      u"its own review.",
      u"Người đánh giá chỉ xét những thay đổi họ đã đọc, không xét phần thêm về sau. Thay đổi hoàn tiền liên quan đến "
      u"tiền nên cần được đánh giá riêng."},
     {u"An approval covers exactly what was reviewed. New changes need a new review or a separate patch.",
      u"Lượt duyệt chỉ áp dụng cho đúng phần đã được đánh giá. Thay đổi mới cần đánh giá mới hoặc bản vá riêng."},
     {u"An approved the rounding fix that turns 10.005 into 10.01. You then let refunds run 30 days instead of 14. Ask "
      u"An for a fresh review, or move the refund rule into a patch of its own.",
      u"An đã duyệt bản sửa làm tròn 10,005 thành 10,01. Sau đó bạn đổi thời hạn hoàn tiền từ 14 ngày thành 30 ngày. "
      u"Hãy nhờ An đánh giá lại, hoặc tách quy tắc hoàn tiền thành bản vá riêng."}},
    {u"advanced-04",
     {u"Job titles differ from café to café, so a module that tests a title works only where that name is used. A "
      u"permission lets each community decide who holds it.",
      u"Chức danh mỗi quán mỗi khác, nên mô-đun kiểm tra chức danh chỉ chạy ở nơi dùng đúng tên đó. Một quyền cho phép "
      u"mỗi cộng đồng tự quyết ai được giữ."},
     {u"Check a permission the module declares, never a job title. Each community grants it to its own roles.",
      u"Kiểm tra một quyền do mô-đun khai báo, không kiểm tra chức danh. Mỗi cộng đồng tự cấp quyền đó cho các vai trò "
      u"của mình."},
     {u"The module declares the permission ‘Issue refunds’. Lotus grants it to its managers and Cedar to its shift "
      u"leads, so Bao, a shift lead at Cedar, can refund without the title ‘Manager’.",
      u"Mô-đun khai báo quyền ‘Hoàn tiền’. Quán Sen cấp quyền đó cho quản lý, quán Tre cấp cho trưởng ca, nên Bảo, "
      u"trưởng ca của quán Tre, hoàn tiền được mà không cần chức danh ‘Quản lý’."}},
    {u"advanced-05",
     {u"A message that nobody answered may never have been read. Until someone confirms, the fix has no owner and can "
      u"sit unreviewed for days.",
      u"Tin nhắn chưa ai trả lời có thể chưa ai đọc. Khi chưa có người xác nhận, bản sửa không có ai phụ trách và có "
      u"thể nằm chờ đánh giá nhiều ngày."},
     {u"A handover is done when the receiver confirms it. Until then, the work is still yours.",
      u"Bàn giao chỉ xong khi người nhận xác nhận. Trước đó, việc vẫn là của bạn."},
     {u"Your channel post about the pickup fix has no reply by morning. Message Quang directly: ‘Can you take over the "
      u"review of the pickup fix? Please confirm.’ The handover is done when he says yes.",
      u"Sáng ra bài đăng về bản sửa nhận món vẫn chưa ai trả lời. Nhắn riêng cho Quang: ‘Anh nhận đánh giá bản sửa "
      u"nhận món giúp em nhé? Anh xác nhận giúp em.’ Việc bàn giao chỉ xong khi anh ấy đồng ý."}},
    {u"advanced-06",
     {u"A similar line from another café proves nothing about this complaint and can send the fix to the wrong place. "
      u"Only Cedar’s own records can confirm or rule out a double charge.",
      u"Một dòng tương tự của quán khác không chứng minh gì cho khiếu nại này và có thể khiến sửa sai chỗ. Chỉ hồ sơ "
      u"của chính quán Tre mới xác nhận hay loại trừ được việc trừ tiền hai lần."},
     {u"Evidence must match the complaint’s café, order and time. Look it up within your permissions and cite it.",
      u"Bằng chứng phải khớp quán, đơn hàng và thời điểm của khiếu nại. Tra trong phạm vi quyền của bạn và dẫn đúng "
      u"nguồn."},
     {u"The pasted line is Lotus order 512 at 10:02. Look up Cedar’s payments for yesterday: order 733 was charged "
      u"twice, at 18:20 and 18:21. Cite those two entries.",
      u"Dòng được dán là đơn 512 của quán Sen lúc 10:02. Tra các lần thanh toán hôm qua của quán Tre: đơn 733 bị trừ "
      u"tiền hai lần, lúc 18:20 và 18:21. Dẫn đúng hai mục đó."}},
    {u"advanced-07",
     {u"A real phone number in a shared video can be copied for as long as the video stays up. Acting at once and "
      u"telling the owner limits the harm and lets them decide what else is needed.",
      u"Số điện thoại thật trong video đã chia sẻ có thể bị sao chép chừng nào video còn đó. Xử lý ngay và báo chủ "
      u"cộng đồng giúp hạn chế thiệt hại và để họ quyết định cần làm gì thêm."},
     {u"Treat captured personal data as an incident: contain it, note who could see it and report it.",
      u"Coi dữ liệu cá nhân bị ghi lại là một sự cố: ngăn lan rộng, ghi lại ai có thể đã xem và báo cáo."},
     {u"The demo video in the team channel shows a customer’s number in a message banner. Remove it now, note that "
      u"twelve members could see it for an hour and tell the Lotus owner. Record again with notifications off.",
      u"Video demo trong kênh nhóm lộ số điện thoại của một khách trên thanh thông báo. Gỡ ngay, ghi lại rằng mười hai "
      u"thành viên có thể đã xem trong một giờ và báo chủ cộng đồng quán Sen. Quay lại với thông báo đã tắt."}},
    {u"advanced-08",
     {u"The first send may have succeeded even if its reply never arrived. Sending again could create a duplicate.",
      u"Lần gửi đầu có thể đã thành công dù phản hồi không đến. Gửi lại ngay có thể tạo hai bản ghi cho cùng một "
      u"việc."},
     {u"A timeout leaves the result unknown. Check the original operation before considering another send.",
      u"Hết thời gian chờ thì chưa rõ kết quả. Đối soát lần gửi đầu trước khi tính chuyện gửi lại."},
     {u"The screen stops responding after Send. Look up that submission’s receipt. If it arrived, don’t send again. If "
      u"you still can’t tell, keep the result unknown.",
      u"Bấm Gửi xong thì màn hình đứng yên. Hãy tra biên nhận của lần gửi đó. Nếu đã nhận thì không gửi lại. Nếu chưa "
      u"xác định được thì vẫn ghi là chưa rõ."}},
    {u"advanced-09",
     {u"Readers trust what they saw first. A silent edit leaves three cafés working from the wrong time, with no sign "
      u"that anything changed.",
      u"Người đọc tin điều họ thấy đầu tiên. Sửa âm thầm khiến ba quán vẫn làm việc theo giờ sai mà không hề biết có "
      u"gì thay đổi."},
     {u"Correct in the open: the old value, the right one and its source. Tell everyone who read it.",
      u"Đính chính công khai: giá trị cũ, giá trị đúng và nguồn. Báo cho mọi người đã đọc."},
     {u"Add the line ‘Correction: the outage began at 09:10, not 09:40, as the server logs show.’ Send it to Lotus, "
      u"Cedar and the third café.",
      u"Thêm dòng ‘Đính chính: sự cố bắt đầu lúc 09:10, không phải 09:40, theo nhật ký máy chủ.’ Gửi cho quán Sen, "
      u"quán Tre và quán thứ ba."}},
    {u"advanced-10",
     {u"Updating the reference image makes the test accept whatever changed, intended or not. Finding the cause first "
      u"keeps a real layout bug from becoming the new normal.",
      u"Cập nhật ảnh tham chiếu khiến phép thử chấp nhận mọi thay đổi, dù có chủ ý hay không. Tìm nguyên nhân trước "
      u"giúp một lỗi bố cục thật không trở thành chuẩn mới."},
     {u"Understand a visual difference before accepting it. Update the reference only for an intended, reviewed "
      u"change.",
      u"Hiểu chỗ khác biệt về hình ảnh trước khi chấp nhận. Chỉ cập nhật ảnh tham chiếu cho thay đổi có chủ ý và đã "
      u"được đánh giá."},
     {u"‘Cà phê sữa đá’ now wraps because a font update made the text wider. Widen the menu column, and the test "
      u"passes again without a new reference image.",
      u"‘Cà phê sữa đá’ giờ xuống dòng vì bản cập nhật phông chữ làm chữ rộng hơn. Nới rộng cột thực đơn, phép thử đạt "
      u"lại mà không cần ảnh tham chiếu mới."}},
    {u"advanced-11",
     {u"A module that crashes without an optional service fails for every client that lacks it. Refunds are the main "
      u"job; loyalty points are an extra.",
      u"Mô-đun bị sập khi thiếu một dịch vụ tùy chọn sẽ hỏng với mọi khách hàng không có dịch vụ đó. Hoàn tiền là việc "
      u"chính; tích điểm chỉ là phần thêm."},
     {u"Treat an optional service as optional: detect it and skip its step when it is absent. Test both cases.",
      u"Coi dịch vụ tùy chọn đúng là tùy chọn: kiểm tra có hay không và bỏ qua bước đó khi thiếu. Thử cả hai trường "
      u"hợp."},
     {u"At the second client the module finds no loyalty service at start-up. A refund of ‘Two sandwiches’ still "
      u"completes, and the screen says ‘Loyalty points are not available here.’",
      u"Ở khách hàng thứ hai, mô-đun không thấy dịch vụ tích điểm khi khởi động. Lần hoàn tiền ‘Hai bánh mì kẹp’ vẫn "
      u"hoàn tất, và màn hình ghi ‘Nơi này không có tích điểm.’"}},
    {u"advanced-12",
     {u"Signing off with an untested check passes a hidden risk to the client. They should accept it knowingly, or "
      u"wait until it is tested.",
      u"Ký nghiệm thu khi còn mục chưa thử là chuyển rủi ro ẩn sang khách hàng. Họ cần chấp nhận rủi ro đó khi đã biết "
      u"rõ, hoặc chờ thử xong."},
     {u"Accept only what has evidence. Name the untested check and let the client choose.",
      u"Chỉ nghiệm thu điều có bằng chứng. Nêu rõ mục chưa thử và để khách hàng lựa chọn."},
     {u"Four checks passed at Lotus; offline saving was never tried. Say: ‘We can test offline saving on Thursday, or "
      u"you can accept that risk in writing today.’",
      u"Bốn mục đã đạt ở quán Sen; việc lưu ngoại tuyến chưa ai thử. Hãy nói: ‘Mình có thể thử lưu ngoại tuyến vào thứ "
      u"Năm, hoặc anh chị chấp nhận rủi ro đó bằng văn bản hôm nay.’"}},
}};

const Row* find(const QString& id) {
    for (const Row& row : rows) {
        if (id == QStringView(row.id))
            return &row;
    }
    return nullptr;
}

QString pick(const Pair& pair, bool vi) {
    return QString::fromUtf16(vi ? pair.vi : pair.en);
}

}  // namespace

std::optional<QString> reason(const QString& id, bool vi) {
    const Row* row = find(id);
    if (!row)
        return std::nullopt;
    return pick(row->reason, vi);
}

std::optional<QString> text(const QString& id, bool vi, bool example) {
    const Row* row = find(id);
    if (!row)
        return std::nullopt;
    const auto reply = [example](const Pair& principle, const Pair& worked) -> const Pair& {
        return example ? worked : principle;
    };
    return pick(reply(row->principle, row->example), vi);
}

}  // namespace PartnerCoaching
