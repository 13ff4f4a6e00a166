#pragma once

// The only answers the recognizer stand-in gives: the SHA-256 of the exact
// payload it receives (16 kHz 16-bit mono PCM) and the line it writes back.
// The payloads are the pinned recordings in data/recordings/, as the client
// sends them.
struct EarsViAnswer {
    const char* sha256;
    const char* text;
};

inline constexpr EarsViAnswer earsViAnswers[] = {
    {"22973a58e26edb77955edde11f934d31d0a648e62a7c46ba9cbc2d9e9965f033", "KIỂM TRA HÓA ĐƠN"},
    {"fe09ceb472c2b835c4ba09cc0cec65dc3874df2be6dd9d8d611df6bf64846896",
     "NGƯỜI VIẾT BẢN VÁ KHÔNG TỰ DUYỆT SAU KHI CÓ ĐÁNH GIÁ ĐỘC LẬP ĐIỀU PHỐI VIÊN MỚI YÊU CẦU HỢP NHẤT"},
};
