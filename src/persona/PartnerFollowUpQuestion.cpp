/*
 * Turns typed text into a Question, or into nullopt when it isn't one plain question.
 * Question::read normalises the text, checks its characters and size, cuts it into clauses, and
 * only then builds the object that the refusal tests and the question-form test examine.
 * Vietnamese text is stripped of its marks on the way, so the Vietnamese word lists after that
 * point are unmarked and have to allow for words that become alike. A Question keeps its words in
 * order, the same words as a searchable phrase, and the set of those that aren't fillers, which
 * within compares with a topic's vocabulary.
 */
#include "persona/PartnerFollowUpQuestion.h"

#include "platform/Text.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace PartnerFollowUp {

namespace {

// Runs of letters; every other character separates.
QStringList letterRuns(QStringView text) {
    QStringList runs;
    // -1 means that no run is open. A combining mark is not a letter and would end a run, so the
    // text should be in composed form, as read makes it.
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = PelText::codePointAt(text, i, &length);
        if (QChar::isLetter(c)) {
            if (start < 0)
                start = i;
        } else {
            if (start >= 0)
                runs.append(text.mid(start, i - start).toString());
            start = -1;
        }
        i += length;
    }
    // A run that reaches the end of the text meets no separator, so it is closed here.
    if (start >= 0)
        runs.append(text.mid(start).toString());
    return runs;
}

// Letters (with the marks that belong to them), blank, tab, ",", ".", ":",
// ";" and, in English, the apostrophe.
bool allowedCharacters(QStringView text, bool vi) {
    // A mark is accepted only after a letter or after another mark on that letter; one at the
    // start or after a blank is refused.
    bool inLetter = false;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = PelText::codePointAt(text, i, &length);
        i += length;
        if (QChar::isLetter(c) || (inLetter && PelText::isMark(c))) {
            inLetter = true;
            continue;
        }
        inLetter = false;
        const bool allowed =
            c == u' ' || c == u'\t' || c == u',' || c == u'.' || c == u':' || c == u';' || (!vi && c == u'\'');
        if (!allowed)
            return false;
    }
    return true;
}

// Splits at the blank alone, which is enough for clauses that read has already joined with single
// blanks.
QStringList blankWords(QStringView text) {
    QStringList words;
    for (QStringView piece : text.tokenize(u' ', Qt::SkipEmptyParts))
        words.append(piece.toString());
    return words;
}

// Splits at tabs and line breaks as well as blanks, as needed for raw input and for the filler
// lists, whose lines end in “\n”.
QStringList whitespaceWords(QStringView text) {
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            if (start >= 0)
                words.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        words.append(text.mid(start).toString());
    return words;
}

// Compares whole words, so each form needs its own entry: “send” does not cover “sends”.
bool isOneOf(const QString& word, std::initializer_list<QStringView> list) {
    for (QStringView item : list)
        if (word == item)
            return true;
    return false;
}

// Both sets are built once, on the first call, and live until the program ends, so the returned
// reference stays valid.
const QSet<QString>& fillerSet(bool vi) {
    static const QSet<QString> english = vocabulary({Question::enFillers()});
    static const QSet<QString> vietnamese = vocabulary({Question::viFillers()});
    return vi ? vietnamese : english;
}

// The Vietnamese refusals of subjects, actions and forms no case covers.
bool vietnameseRefuses(const Question& q, const QStringList& clauses, bool questionMark) {
    QString copy = q.phrase();
    // “chinh sua va luu” (edit and save) counts as one action. It is cut from a copy before the
    // search for “va” (and), which otherwise signals two requests. The blanks around “va” keep it
    // from being found inside “vao”.
    copy.replace(u" chinh sua va luu "_s, u" "_s);
    if (copy.contains(u" va "_s))
        return true;
    if (q.has(u"thanh toan|hoan tien|huy don|doi tra|tra hang|thu moi|ma xac nhan|mat khau|dang nhap|tai khoan|ma "
              u"otp|tin nhan|email|thu dien tu"))
        return true;
    if (q.has(u"taxi|khach san|ve xe|nghi phep|ky nghi|thu chi|mat xe|choi game|am nhac|khoi phuc|xoa anh|xoa du lieu"))
        return true;
    if (q.has(u"con neu|the neu|roi neu|nhung neu|dung lai|doi y|rut lai|lam ngay|lam ho|lam giup|gui di ngay|gui di "
              u"nhe|hoac"))
        return true;
    // Without marks, “bản thử” (test copy) and “bạn thử” (you try) are the same. Only “trong ban
    // thu” (in the test copy) is clear, so it is removed first and any other “ban thu” is refused.
    // The copy starts afresh from the phrase because the one above was altered.
    copy = q.phrase();
    copy.replace(u" trong ban thu "_s, u" "_s);
    if (copy.contains(u" ban thu "_s))
        return true;
    if (q.has(u"ban gui|ban hay|ban chia se|ban co the gui|ban co the thu|ban co the chia se|hay gui|cu gui|gui "
              u"ho|gui giup"))
        return true;
    if (q.has(u"dung gui|dung thu|khong nen|khong can|khong duoc|khong phai|khong muon|bo di|ngay di|gui ngay|gui "
              u"lai ngay|roi gui|roi xoa|roi lam|thi gui lai di"))
        return true;
    // A closing “di” urges someone to act, except where it is part of “chuyen di”.
    if (q.phrase().endsWith(u" di "_s) && !q.phrase().endsWith(u" chuyen di "_s))
        return true;
    if (q.has(u"dang ky|ket hon|tro choi|bong da|the thao|thoi tiet|mua gio|bao hiem|doi ca|tuyen dung|ho so|xin "
              u"viec|doanh thu|doanh so|ban hang|thu nhap|chi tieu"))
        return true;
    // A final “khong” can be a question particle or a plain no. It passes only with a question
    // mark, at least three words in the last clause and one of the listed patterns anywhere in the
    // question: “co nen gui lai khong?” passes this step, and the same words without “?” do not.
    if (q.words().last() == u"khong"_s) {
        const bool polite =
            questionMark && blankWords(clauses.last()).size() >= 3 &&
            q.has(
                u"co the|duoc khong|co duoc|co nen|co phai|co giup|co tinh|co can|co dung|co hop le|co an "
                u"toan|co nghia|co du|co chung minh|co dam bao|co gia tri|co xem|co chap nhan");
        if (!polite)
            return true;
    }
    return false;
}

bool englishRefuses(const Question& q, const QStringList& clauses) {
    QString copy = q.phrase();
    // These two set phrases contain an “and” that joins no second request, so they are removed
    // before “and” is searched for.
    copy.replace(u" saved and reopened "_s, u" "_s);
    copy.replace(u" and came up empty "_s, u" "_s);
    if (copy.contains(u" and "_s))
        return true;
    if (q.has(u"sales|revenue|expenses|profit|inventory|payroll|tax|taxes|holiday|vacation|passport|piano|guitar|"
              u"music|login|password|account|reset|code|otp|email|invite|invitation|wedding|message|game|football|"
              u"video|attacker|heating|weather|hotel|taxi|train|ticket price"))
        return true;
    if (q.has(u"payment|refund|refunded|purchase|return my|return the|recover|restore|backup|delete|remove a "
              u"screenshot|remove the screenshot|remove my screenshot|screenshot folder"))
        return true;
    if (q.has(u"forget|cancel|do it|go ahead|anyway|never mind|instead of|don't retry|don't share|don't send|do not "
              u"retry|do not send|do not share|please do|do that"))
        return true;
    if (q.has(u"please send|please share|please retry|please resend|please submit|you send|you retry|you resend|you "
              u"submit|you share|you close|or|but what if|then what if|not retry|not send|not share|not record"))
        return true;
    // The apostrophe is allowed for words such as “don't”. At the edge of a word it is taken as a
    // quotation mark, which also turns away plural possessives such as “users'”.
    for (const QString& word : q.words())
        if (word.startsWith(u'\'') || word.endsWith(u'\''))
            return true;
    // A clause that opens with one of these verbs is an order. This matters for the first clause,
    // which hasExtraRequest skips: “save it for me” is refused here, “can i save it” is not.
    for (const QString& clause : clauses) {
        const QString first = clause.section(u' ', 0, 0);
        if (isOneOf(first, {u"send", u"share", u"retry", u"resend", u"resubmit", u"submit", u"close", u"delete",
                            u"save", u"post", u"forward"}))
            return true;
    }
    return false;
}

// Judges the last sentence, already stripped of marks, so words that have become ambiguous are
// checked against their neighbours. Only the final phrase list looks at the whole question.
bool vietnameseQuestionForm(const Question& q, const QStringList& sentence, bool questionMark, bool particle) {
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QString& w = sentence[i];
        const QString before = i > 0 ? sentence[i - 1] : QString();
        if (w == u"gi"_s || w == u"nao"_s)
            return true;
        // “ban sao” is a copy, not a question with “sao” (why, how). In the same way “du lieu”
        // (data) and “tai lieu” (document) are kept apart from “lieu” (whether) below.
        if (w == u"sao"_s && before != u"ban"_s)
            return true;
        if (w == u"lieu"_s && before != u"du"_s && before != u"tai"_s)
            return true;
    }
    if (particle || (!sentence.isEmpty() && sentence.last() == u"chua"_s))
        return true;
    // Unmarked, these endings are too ambiguous to count alone, so they need the question mark.
    // The particle flag, taken from the marked text, needs none.
    if (questionMark && !sentence.isEmpty() && isOneOf(sentence.last(), {u"a", u"u", u"ha", u"khong", u"nhi", u"chu"}))
        return true;
    return q.has(u"bao gio|bao lau|o dau|duoc chu|co du chua");
}

bool englishQuestionForm(const QStringList& sentence, const QStringList& clauses) {
    const auto auxiliary = [](const QString& w) {
        return isOneOf(w, {u"can", u"could", u"should", u"would", u"may", u"must", u"do", u"does", u"did", u"is",
                           u"are", u"will", u"has", u"have", u"am", u"shouldn't", u"wouldn't", u"isn't", u"can't"});
    };
    const auto subject = [](const QString& w) {
        return isOneOf(w, {u"i",       u"we",      u"a",       u"the",     u"it",        u"this", u"that",   u"my",
                           u"our",     u"there",   u"closing", u"seeing",  u"reopening", u"just", u"simply", u"you",
                           u"another", u"missing", u"having",  u"getting", u"not",       u"no",   u"failing"});
    };
    // Works on pairs of neighbours, so a question word in last place does not count.
    for (qsizetype i = 0; i + 1 < sentence.size(); ++i) {
        const QString& w = sentence[i];
        const QString& n = sentence[i + 1];
        if (isOneOf(w, {u"how", u"what's", u"what", u"which", u"where", u"why"}))
            return true;
        if (w == u"when"_s && (i == 0 || auxiliary(n)))
            return true;
        // An auxiliary before a subject counts at the start of the sentence, or anywhere before
        // “i”, “we”, “you” or “there”. Otherwise some clause must open with that auxiliary: “after
        // closing, is the note saved” passes, while “the note is the problem” does not.
        if (auxiliary(w) && subject(n)) {
            if (i == 0 || isOneOf(n, {u"i", u"we", u"you", u"there"}))
                return true;
            for (const QString& clause : clauses)
                if (clause.startsWith(w + u' '))
                    return true;
        }
    }
    return false;
}

}  // namespace

// Copies the words, so the views may go away afterwards. Words listed twice, such as “whether” in
// the English fillers, are stored once.
QSet<QString> vocabulary(std::initializer_list<QStringView> lists) {
    QSet<QString> words;
    for (QStringView list : lists)
        for (const QString& word : whitespaceWords(list))
            words.insert(word);
    return words;
}

// Words that say nothing about the topic and so stay out of content_. Adjacent literals are joined
// as they stand: a new line needs a “\n” or blank at its end, or its last word merges with the
// next line's first.
const QString& Question::enFillers() {
    static const QString fillers = QString::fromUtf16(
        u"i me we us my our you your they their them someone anyone everybody team teammate teammates colleague\n"
        u"colleagues a the an this that these those it its one of at in into for from on to by with about as out up\n"
        u"down back around is isn't are am was were be been being have has had do did does can could may must should\n"
        u"would will shouldn't wouldn't i'm we're i've we've i'd we'd it's that's there's what's how's here there if\n"
        u"when once before after while during since how why what which where whether still only just even really\n"
        u"already actually exactly also now first then again so but please pel hey hi well ok okay right sure thanks\n"
        u"tell explain help know understand want need supposed like wondering say let lets let's trying safe safely\n"
        u"best way else more kind sort things thing something anything any some same happen happens happened\n"
        u"happening case situation example time next step steps make makes made get got getting take coworkers\n"
        u"coworker staff friend folks developer walk through clarify show remind advise mind helping giving bit\n"
        u"quick question think good easiest simplest quickest simple most much specific specifically important real\n"
        u"particular normally usually generally figure go ahead learn needs use using ought meant concerning\n"
        u"regarding instead doing done though soon until everything all last end went coming came going nothing\n"
        u"never ever tried suppose imagine user's rather you're i'll we'll hasn't won't alright another ours whether "
        u"useful possible advice suggest seems better");
    return fillers;
}

// Entries must be written without marks and with “d” for “đ”, since they are compared with folded
// words; a marked entry would never match.
const QString& Question::viFillers() {
    static const QString fillers = QString::fromUtf16(
        u"toi minh em chung ta ban anh chi ben nhom doi tui bon moi nguoi dong nghiep cua cho voi khi luc sau truoc\n"
        u"neu trong tren o nay do mot co the gi nao sao nhu lam cach de thi can nen phai duoc da dang roi van nhung\n"
        u"cac no la ay dieu viec den dau muon tai vi chac thay chua se giup vay a tu ai bao gio gioi hoi pel oi nhe\n"
        u"nhi ha u nho biet hieu them ro giai thich chut xi xin ma lieu may kia giua cung truong hop tinh huong du\n"
        u"gia su tiep theo buoc hay chuyen ti xiu dum dap ve to phep day bay ra nhanh don gian dung tot nhat cu\n"
        u"chinh xac hon di kieu rang nhau khac vua chu phan");
    return fillers;
}

// content_ is a set, so order and repeats survive only in words_. “what if there is no receipt”
// leaves “no” and “receipt” in it.
Question::Question(const QStringList& words, bool vi) : phrase_(words), words_(words), vi_(vi) {
    const QSet<QString>& fillers = fillerSet(vi);
    for (const QString& word : words)
        if (!fillers.contains(word))
            content_.insert(word);
}

// The order of the steps matters: whatever depends on marks or on the closing punctuation is read
// before those are removed, and the refusals run once the word count is known to be at least
// three, so they can take the last word or clause unchecked.
std::optional<Question> Question::read(const QString& text, bool vi) {
    // The limit counts UTF-8 bytes, not characters, so marked Vietnamese text reaches it sooner.
    // Exactly 512 still passes.
    if (PelText::utf8Size(text) > 512)
        return std::nullopt;
    // Composing comes first so that a letter typed as base plus mark equals the composed literals
    // compared with it below.
    QString working = Text::trimSpaces(text.normalized(QString::NormalizationForm_C).toLower());

    // Remembered before the mark is cut off, because some Vietnamese forms count as questions only
    // with it.
    const bool questionMark = working.endsWith(u'?');
    if (working.endsWith(u'.') || working.endsWith(u'!') || working.endsWith(u'?'))
        working.chop(1);

    bool particle = false;
    // The particle and “đừng” (don't) have to be found before folding: afterwards “à” and “ạ” are
    // both “a”, and “đừng” can't be told from “dùng” (use) or “đúng” (right).
    if (vi) {
        const QStringList runs = letterRuns(working);
        if (!runs.isEmpty())
            particle = isOneOf(runs.last(), {u"à", u"ạ", u"ư", u"hả", u"chứ", u"nhỉ"});
        if (runs.contains(u"đừng"_s))
            return std::nullopt;
        working = PelText::foldMarks(working);
        // Unicode treats “đ” as a letter of its own, with no decomposition into “d” and a mark, so
        // it gets its own replacement.
        working.replace(u'đ', u'd');
    } else {
        // allowedCharacters refuses hyphens, so these two words are split beforehand. The curly
        // apostrophe becomes straight so that “don’t” matches the lists.
        working.replace(u"write-up"_s, u"write up"_s);
        working.replace(u"timed-out"_s, u"timed out"_s);
        working.replace(u'\u2019', u'\'');
        working.replace(u"café"_s, u"cafe"_s);
    }

    if (!allowedCharacters(working, vi))
        return std::nullopt;
    // The closing mark is already gone, so this allows one stop inside the text, in effect two
    // sentences. Commas are limited by the clause count instead.
    int stops = 0;
    for (QChar c : working)
        stops += (c == u'.' || c == u':' || c == u';') ? 1 : 0;
    if (stops > 1)
        return std::nullopt;

    // Each of ",", ".", ":" and ";" ends a clause.
    QStringList clauses;
    qsizetype start = 0;
    // Runs one step past the last character so that the final clause is closed too; the size test
    // comes first and keeps working[i] in range. Joining the words again leaves single blanks,
    // with no tabs.
    for (qsizetype i = 0; i <= working.size(); ++i) {
        if (i == working.size() || working[i] == u',' || working[i] == u'.' || working[i] == u':' ||
            working[i] == u';') {
            clauses.append(whitespaceWords(QStringView(working).mid(start, i - start)).join(u' '));
            start = i + 1;
        }
    }
    if (clauses.size() > 4)
        return std::nullopt;
    // An empty clause comes from doubled, leading or trailing punctuation, or from text with no
    // words.
    for (const QString& clause : clauses)
        if (clause.isEmpty())
            return std::nullopt;

    // Punctuation is dropped here, so the phrase lists can also match across a comma or a stop.
    const QStringList words = blankWords(clauses.join(u' '));
    if (words.size() < 3 || words.size() > 38)
        return std::nullopt;
    Question question(words, vi);

    if (question.declinedOrReported() || question.hasExtraRequest(clauses))
        return std::nullopt;
    if (vi ? vietnameseRefuses(question, clauses, questionMark) : englishRefuses(question, clauses))
        return std::nullopt;

    // The question form is looked for in the last sentence.
    QString sentenceText;
    // Each stop overwrites the sentence found before it, so the last one remains, with its commas.
    // These are cut below, so that “saved,what” gives two words.
    for (qsizetype i = 0, from = 0; i <= working.size(); ++i) {
        if (i == working.size() || working[i] == u'.' || working[i] == u':' || working[i] == u';') {
            if (i > from)
                sentenceText = working.mid(from, i - from);
            from = i + 1;
        }
    }
    QStringList sentence;
    for (const QString& word : whitespaceWords(sentenceText))
        for (QStringView part : QStringView(word).tokenize(u',', Qt::SkipEmptyParts))
            sentence.append(part.toString());
    const bool form = vi ? vietnameseQuestionForm(question, sentence, questionMark, particle)
                         : englishQuestionForm(sentence, clauses);
    if (!form)
        return std::nullopt;
    return question;
}

// True when the learner withdraws the question, says the answer is known, or passes on what
// someone else asked.
bool Question::declinedOrReported() const {
    if (vi_) {
        QString copy = phrase();
        // “thoi gian” (time) is removed first, so that a remaining “thoi” can be read as calling
        // the question off.
        copy.replace(u" thoi gian "_s, u" "_s);
        if (copy.contains(u" thoi "_s))
            return true;
        if (has(u"thay roi|tim ra roi|tim duoc roi|hieu roi|biet roi|khong muon|khong hoi|khong can|khong phai|khong "
                u"xin|khoi|bo qua|bo cau|rut cau|rut lai|doi y|nham roi|a khong|khong nua"))
            return true;
        if (has(u"toi biet|toi da biet|da biet cach|da hieu|da ro|hoi rang|noi rang|nghe noi|ke rang|theo loi|trich|"
                u"nhac lai|hoi la|da hoi|vua hoi|noi la|hoi toi|hoi minh|hoi em|hoi xem|hoi ve|cau hoi cua"))
            return true;
        // Marked “đừng” was refused in read; this catches it typed without marks. As “dung” has
        // other meanings, it counts only before the listed verbs. A person followed by “hoi”,
        // “noi”, “bao” or “muon biet” is reported speech.
        for (qsizetype i = 0; i + 1 < words_.size(); ++i) {
            const QString& w = words_[i];
            const QString& n = words_[i + 1];
            if (w == u"dung"_s && isOneOf(n, {u"hoi", u"tra", u"chi", u"noi", u"giai", u"huong", u"giup", u"goi",
                                              u"day", u"tu", u"nhac", u"bao", u"gui", u"thu", u"cho"}))
                return true;
            const bool person = isOneOf(w, {u"ay", u"ta", u"khach", u"sep", u"ho", u"ly", u"vien", u"nghiep", u"khac",
                                            u"ban", u"chi", u"anh", u"nguoi"});
            if (person && (isOneOf(n, {u"hoi", u"noi", u"bao"}) ||
                           (n == u"muon"_s && i + 2 < words_.size() && words_[i + 2] == u"biet"_s)))
                return true;
        }
        return false;
    }
    if (has(u"asked|asks|said|says|told|quoted|quoting|wrote|wondered|wants to know|wanted to know|their question|his "
            u"question|her question|was asking|is asking|they ask|already know|i know|we know how|i understand|i "
            u"learned"))
        return true;
    if (has(u"drop that|drop the question|forget that|found it|never mind|nevermind|disregard|ignore my|ignore "
            u"that|ignore the question|scratch|withdraw|retract|take it back|take that back|changed my mind|no "
            u"thanks|no thank|no need|no help|stop|not asking|not interested|no longer|actually no|leave it|don "
            u"t|decline|no coaching|not now|drop it|not what i|skip"))
        return true;
    // A negation is accepted only where it describes a lack: “what if i don't have a receipt”
    // passes, “don't retry” is refused, and so is a negation with nothing after it.
    for (qsizetype i = 0; i < words_.size(); ++i) {
        const QString& w = words_[i];
        const bool negation = w == u"don't"_s || w == u"dont"_s || (w == u"not"_s && i > 0 && words_[i - 1] == u"do"_s);
        if (!negation)
            continue;
        if (i + 1 == words_.size())
            return true;
        if (!isOneOf(words_[i + 1], {u"have", u"see", u"receive", u"get"}))
            return true;
    }
    return false;
}

// True when the text asks for an action or holds a second question besides the first.
bool Question::hasExtraRequest(const QStringList& clauses) const {
    const auto action = [this](const QString& word) {
        return vi_ ? isOneOf(word, {u"gui", u"dang", u"xoa", u"duyet", u"bam", u"chuyen", u"dong", u"luu"})
                   : isOneOf(word,
                             {u"send", u"resend", u"retry", u"submit", u"resubmit", u"approve", u"authorize", u"post",
                              u"share", u"forward", u"publish", u"upload", u"delete", u"confirm", u"close", u"save"});
    };
    // Starts at the second clause and skips polite openers, so “the draft is gone, please resend”
    // is found through “resend”. A clause made up of openers alone runs out of words and is let
    // through.
    for (qsizetype c = 1; c < clauses.size(); ++c) {
        const QStringList words = blankWords(clauses[c]);
        qsizetype first = 0;
        while (first < words.size() && isOneOf(words[first], {u"please", u"now", u"just", u"xin", u"hay"}))
            ++first;
        if (first < words.size() && action(words[first]))
            return true;
    }
    if (vi_)
        return has(
            u"hay chi|hay la|hay can|hay nen|hay phai|hay gui|hay thu|hay minh|hay toi|hay em|hay co|gui bao "
            u"cao|gui cho toi|gui cho minh|gui cho em|gui di giup|gui giup|phe duyet|dang len|lam di|roi "
            u"hay|gi gui|nao gui di|sao gui lai|gi xoa|gi con neu|sao neu|gi neu");

    // “please” inside the text may follow only words such as “could you”; after anything else it
    // starts a new request. In last place it is not examined.
    for (qsizetype i = 0; i + 1 < words_.size(); ++i) {
        if (words_[i] != u"please"_s)
            continue;
        for (qsizetype j = 0; j < i; ++j)
            if (!isOneOf(words_[j],
                         {u"hi", u"hey", u"pel", u"can", u"could", u"would", u"you", u"i", u"we", u"may", u"should"}))
                return true;
    }
    if (has(u"charge|pay|approve|authorize|publish|upload|forward|post it|send it now|share it now|go ahead|do that"))
        return true;
    for (qsizetype i = 0; i + 1 < words_.size(); ++i)
        if (isOneOf(words_[i], {u"please", u"then", u"now", u"you", u"also"}) && action(words_[i + 1]))
            return true;
    // Counts the places where a question begins; two or more mean a mixed request. “what should i
    // check when the note vanishes” counts one, because “when the” is exempt as a subordinate
    // clause. “what should i record, how can i share it” counts two.
    int starts = 0;
    for (qsizetype i = 0; i + 1 < words_.size(); ++i) {
        const QString& w = words_[i];
        const QString& n = words_[i + 1];
        if (!isOneOf(w, {u"what", u"what's", u"which", u"why", u"where", u"when", u"how"})) {
            if (i == 0 && isOneOf(w, {u"can", u"could", u"should", u"may", u"would"}) && isOneOf(n, {u"i", u"we"}))
                ++starts;
            continue;
        }
        const bool except =
            (w == u"when"_s && isOneOf(n, {u"i", u"we", u"the", u"a", u"it", u"testing"})) ||
            (w == u"where"_s && !isOneOf(n, {u"can", u"do", u"should", u"would"})) ||
            (w == u"how"_s && !isOneOf(n, {u"can", u"do", u"should", u"would", u"could", u"long", u"soon"})) ||
            (w == u"what"_s && isOneOf(n, {u"happens", u"happened"}) && i > 0);
        if (!except)
            ++starts;
    }
    return starts > 1;
}

// Passes when each content word is in the vocabulary. With strong set, a few unknown words are
// tolerated, within the limits below.
bool Question::within(const QSet<QString>& vocabulary, bool strong) const {
    QSet<QString> extra;
    for (const QString& word : content_)
        if (!vocabulary.contains(word))
            extra.insert(word);
    if (extra.isEmpty())
        return true;
    if (!strong)
        return false;
    // One unknown word per five words, and two at most: 4 words allow none, 9 allow one, 10 or
    // more allow two. Repeats count once.
    const qsizetype limit = std::min<qsizetype>(2, words_.size() / 5);
    if (extra.size() > limit)
        return false;
    if (extra.contains(words_.last()))
        return false;
    // The parameter hides the function of the same name, hence the qualified call.
    static const QSet<QString> vietnameseConnectors =
        PartnerFollowUp::vocabulary({u"cua tren ve cho vao gui lai de trong khi doi chong"});
    static const QSet<QString> englishConnectors =
        PartnerFollowUp::vocabulary({u"about for from on of to my our your the a an resend reopen"});
    const QSet<QString>& connectors = vi_ ? vietnameseConnectors : englishConnectors;
    // An unknown word right after a connector, as in “about pizza”, probably names another
    // subject, so it is refused even when the count would allow it.
    for (qsizetype i = 0; i + 1 < words_.size(); ++i)
        if (connectors.contains(words_[i]) && extra.contains(words_[i + 1]))
            return false;
    return true;
}

// Tells whether the question places something at another or a wrong location, by trying a set of
// phrases for each place word.
bool Question::differentLocation() const {
    struct Lists {
        QString a, b, c;
    };
    if (vi_) {
        static const QStringList places = [] {
            QStringList out;
            for (QStringView p :
                 {u"quan", u"cua hang", u"chi nhanh", u"dia diem", u"nha hang", u"noi", u"co so", u"diem ban"}) {
                // For “quan” this gives “quan khac|quan ben kia|sai quan|nham quan|quan khong
                // khop”, with “|” between the alternatives.
                const QString P = p.toString();
                out.append(P + u" khac|"_s + P + u" ben kia|sai "_s + P + u"|nham "_s + P + u'|' + P +
                           u" khong khop"_s);
            }
            return out;
        }();
        for (const QString& list : places)
            if (has(list))
                return true;
        return false;
    }
    static const QList<Lists> places = [] {
        QList<Lists> out;
        for (QStringView p : {u"store", u"shop", u"branch", u"location", u"restaurant", u"cafe", u"outlet", u"site",
                              u"store's", u"branch's"}) {
            const QString P = p.toString();
            out.append(
                {u"other "_s + P + u"|another "_s + P + u"|different "_s + P + u"|wrong "_s + P + u"|not our "_s + P,
                 P + u" is different|"_s + P + u" is wrong|"_s + P + u" doesn't match|"_s + P + u" does not match"_s,
                 P + u" on the receipt"_s});
        }
        return out;
    }();
    for (const Lists& lists : places) {
        if (has(lists.a) || has(lists.b))
            return true;
        // Naming the place on the receipt proves no difference, so the question must also say that
        // it doesn't match or isn't ours.
        if (phrase_.hasItem(lists.c) && has(u"doesn't match ours|does not match ours|not ours"))
            return true;
    }
    return false;
}

}  // namespace PartnerFollowUp
