#include "platform/PocketSphinx.h"

#include "platform/Process.h"

#include <pocketsphinx.h>
#include <pthread.h>
#include <soxr.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/ngram_model.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#ifndef PELLAX_SPHINX_MODEL
#define PELLAX_SPHINX_MODEL "/usr/share/pocketsphinx/model/en-us"
#endif

namespace {

using namespace std::chrono_literals;

constexpr double decoderRate = 16000;
constexpr const char* dictationSearch = "dictation";
constexpr const char* phoneSearch = "phones";
// Share of the tutor's own model in dictation; the rest is general English.
constexpr float tutorWeight = 0.3f;
// A partial result is looked for after this much new audio (100 ms).
constexpr size_t partialEvery = 1600;
// The cepstral mean the decoder starts from is the model's, not this
// microphone's. Until an utterance has shown it the channel, the first one
// starts again from its own mean as soon as this many frames of speech give
// one (about a second), over the audio so far, while the learner goes on
// speaking; from then on the mean follows the utterance every `followFrames`
// frames. When that first second's mean is near the whole answer's, Done has
// no second pass to wait for. A mean of fewer frames misleads the rest.
constexpr int32 settleFrames = 100;
constexpr int32 followFrames = 20;
// When an utterance ends before it settled, or its mean of the energy
// coefficient lies this far from the one it was decoded with (another
// microphone, or a first second that misled), the final result comes from a
// second pass over the utterance with its own mean, taken from at least this
// many frames.
constexpr float channelShift = 8.0f;
constexpr int32 channelFrames = 50;

// A course question is taken for speech outside the grammar when its path
// holds a pause of more than this many frames between two words (see
// Engine::accept).
constexpr int pauseFrames = 75;
// Dictation agrees with the grammar when the caller finds the same answer in
// its text: the question stands, whatever the model's fit to the voice. How
// well the model fits a voice shows in how far a free loop of phones leads
// the grammar's path, and dictation's path, per frame: so without agreement
// a question stands when its lead, plus `dictationWeight` times dictation's,
// lies at most `usualMargin`, plus `usualShare` of the voice's usual lead,
// above the same sum for this voice's last agreed questions (their medians):
// the worse the model fits a voice, the further its questions stray from
// their usual. Before the voice has an agreed question, a question stands
// when the phone loop leads it by at most `phoneLead`, which only a voice the
// model fits well meets. Only agreed questions set the usual: one that merely
// passed could be speech outside the grammar, and would lift the measure for
// the next.
// Dictation's lead swings more than the phone loop's from one question to
// the next in the same voice, so it weighs half: about the weight that gives
// the two the same spread. Fitted on flite's and festival's voices and
// tested on espeak-ng's (bench/course_mic_voices; bench/fit_course_mic.py
// fits both ways round).
// A voice the model fits badly often gets dictation no search finds the
// question in, though it sounds like the question ("load a local ordeal"),
// while speech that asks none is dictated as what was said. So dictation
// whose phones are at least `soundAgreed` alike the grammar's also lets the
// question stand; weaker evidence than the same answer found, it sets no
// usual.
constexpr double usualMargin = 10;
constexpr double usualShare = 0.2;
constexpr double dictationWeight = 0.5;
constexpr double phoneLead = 40;
// Fitted on either family alike; looser names more other speech in reverberation.
constexpr double soundAgreed = 0.75;
// How many of a voice's last agreed questions its usual leads are taken from.
constexpr size_t agreedKept = 9;
// The live mean keeps a window of frames: past CMN_WIN_HWM its sums are
// scaled down to CMN_WIN frames. Audio goes in pieces of this many samples,
// so that the shift is made here, between two pieces, as the front end would
// make it (see Engine::process).
constexpr size_t pieceSamples = 1600;
constexpr int32 pieceFrames = 64;

// The dictation decoder, the general model with it, is let go after this
// long without a dictation turn, and the grammars' decoder after this long
// without any turn; the next turn loads its decoder again while its audio
// waits. The dictation decoder holds most of the recognizer's memory; the
// grammars' decoder loads in a few milliseconds but holds the acoustic model.
// Kept while voice is in use, each keeps the room's noise its front end has
// learned.
constexpr auto decoderKept = 5s;

using Options = std::vector<std::pair<const char*, const char*>>;

// Wider beams for the grammars: their paths are few, and a narrow beam loses
// the one that reaches the end of a question.
const Options& grammarSettings() {
    static const Options settings = {{"-beam", "1e-60"}, {"-wbeam", "1e-40"}, {"-pbeam", "1e-60"}};
    return settings;
}

// Dictation is searched in one pass while the learner speaks, so that Done
// leaves only the last frames and the best path: no second (flat) pass over
// the whole utterance after Done, no phone lookahead that holds frames back
// until the end, and at most 20 word ends a frame, which keeps the lattice
// the best path is found in small. On bench/dictation_wer_bench this is as
// accurate as the two passes were.
const Options& dictationSettings() {
    static const Options settings = {{"-fwdflat", "no"}, {"-maxwpf", "20"}, {"-pl_window", "0"}};
    return settings;
}

// The phone loop a course question is held against: every context-free
// phone after any other, no language model.
const Options& phoneSettings() {
    static const Options settings = {{"-allphone_ci", "yes"}};
    return settings;
}

QStringList optionList(const Options& options) {
    QStringList list;
    for (const auto& [name, value] : options)
        list << QLatin1String(name) << QLatin1String(value);
    return list;
}

QString modelFile(const char* name) {
    return PocketSphinx::modelFolder() + QLatin1Char('/') + QLatin1String(name);
}

struct Job {
    Job(SpeechSearch search, SpeechRecognizer::Handler handler)
        : search(std::move(search)), handler(std::move(handler)) {}

    const SpeechSearch search;
    const SpeechRecognizer::Handler handler;

    // Guarded by the engine's mutex.
    std::deque<std::pair<double, std::vector<float>>> audio;
    bool ended = false;

    std::atomic<bool> cancelled{false};
    // Held while the handler runs, so cancel() waits out a call in progress.
    std::mutex calling;
};

class Engine final : public SpeechRecognizer, public std::enable_shared_from_this<Engine> {
public:
    using Clock = std::chrono::steady_clock;

    explicit Engine(QString folder) : folder_(std::move(folder)) {}

    QString localeIdentifier() const override { return QStringLiteral("en-US"); }
    bool supportsOnDeviceRecognition() const override { return true; }

    bool isAvailable() const override {
        if (failed_.load())
            return false;
        if (!PocketSphinx::modelInstalled())
            return false;
        for (const char* name : {"tutor.arpa", "tutor.dict", "grammar.dict", "dictation.dict", "words.txt"}) {
            if (!QFileInfo(QDir(folder_).filePath(QLatin1String(name))).isFile())
                return false;
        }
        return !grammarFiles().isEmpty();
    }

    // The grammars among the resources, by name: each is a search.
    QStringList grammarFiles() const {
        return QDir(folder_).entryList({QStringLiteral("*.gram")}, QDir::Files, QDir::Name);
    }

    std::shared_ptr<Recognition> recognize(SpeechSearch search, Handler handler) override;

    void append(const std::shared_ptr<Job>& job, const PcmBuffer& buffer) {
        if (buffer.channels.empty() || buffer.frameLength <= 0 || !(buffer.sampleRate > 0))
            return;
        const auto frames = static_cast<size_t>(buffer.frameLength);
        std::vector<float> mono(frames, 0.0f);
        for (const std::vector<float>& channel : buffer.channels) {
            const size_t n = std::min(frames, channel.size());
            for (size_t i = 0; i < n; ++i)
                mono[i] += channel[i];
        }
        if (buffer.channels.size() > 1) {
            const auto count = static_cast<float>(buffer.channels.size());
            for (float& s : mono)
                s /= count;
        }
        {
            std::lock_guard lock(mutex_);
            if (job->ended || job->cancelled.load())
                return;
            job->audio.emplace_back(buffer.sampleRate, std::move(mono));
        }
        wake_.notify_all();
    }

    void end(const std::shared_ptr<Job>& job) {
        {
            std::lock_guard lock(mutex_);
            job->ended = true;
        }
        wake_.notify_all();
    }

    void cancel(const std::shared_ptr<Job>& job) {
        job->cancelled.store(true);
        wake_.notify_all();
        // From inside its own handler the call in progress is this one.
        if (std::this_thread::get_id() != worker_.load())
            std::lock_guard wait(job->calling);
    }

private:
    void run();
    bool load();
    ps_decoder_t* makeDecoder(const QByteArray& dictionary, const Options& settings) const;
    bool loadGrammars();
    bool loadDictation();
    void release(ps_decoder_t*& decoder);
    void releasePhones();
    void releaseIdle();
    std::optional<Clock::time_point> nextRelease() const;
    void rememberChannel();
    void markOpen();
    void settle();
    bool restartWith(const std::vector<mfcc_t>& mean);
    void restartBeside(ps_decoder_t*& beside);
    static void copyChannel(ps_decoder_t* from, ps_decoder_t* to);
    bool measure(PocketSphinx::Judgement& judgement, std::optional<int32> dictationScore);
    bool accept(const Job& job, PocketSphinx::Judgement& judgement);
    void follow();
    void open(const std::shared_ptr<Job>& job);
    void feed(const std::pair<double, std::vector<float>>& chunk);
    void feedDecoder(const float* samples, size_t count);
    void process(ps_decoder_t* decoder, const int16_t* samples, size_t count);
    void close(bool keep);
    std::optional<std::vector<mfcc_t>> utteranceMean(int32 least) const;
    void partial(const std::shared_ptr<Job>& job);
    QString written(const char* hypothesis) const;
    static QStringList phones(ps_decoder_t* decoder, const QString& text);
    static void deliver(const std::shared_ptr<Job>& job, const std::optional<Result>& result, bool error);

public:
    std::optional<PocketSphinx::Judgement> lastJudgement() {
        std::lock_guard lock(judged_);
        return judgement_;
    }

private:
    // The worker, which loads the model, starts with the first recognition:
    // the loaded dictation model holds over 100 MB, and asking whether
    // recognition is available needs only the files.
    void begin() {
        std::call_once(begun_, [this] { std::thread([self = shared_from_this()] { self->run(); }).detach(); });
    }

    const QString folder_;
    std::once_flag begun_;
    std::atomic<bool> failed_{false};
    std::atomic<std::thread::id> worker_{};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;

    // Worker only. The grammars' decoder, with a dictionary of their words,
    // and the dictation decoder, with the general dictionary and model, each
    // come and go. `decoder_` is the open utterance's. `lastTurn_` is when
    // the last utterance of either ended.
    ps_decoder_t* grammars_ = nullptr;
    ps_decoder_t* dictation_ = nullptr;
    ps_decoder_t* decoder_ = nullptr;
    // The phone loop, loaded and let go with the grammars, and `shadow_` the
    // one decoding the open utterance beside them, on the same audio from
    // the same channel statistics.
    ps_decoder_t* phones_ = nullptr;
    ps_decoder_t* shadow_ = nullptr;
    // The dictation decoder when it decodes the open utterance beside a
    // search that rejects other speech, a second opinion on what was said.
    ps_decoder_t* opinion_ = nullptr;
    // The phone loop's and dictation's leads of this voice's last agreed
    // questions, oldest first.
    std::deque<double> agreedLeads_;
    std::deque<double> agreedDictationLeads_;
    std::mutex judged_;
    std::optional<PocketSphinx::Judgement> judgement_;
    Clock::time_point lastTurn_;
    Clock::time_point lastDictation_;
    QHash<QString, QString> forms_;
    std::shared_ptr<Job> open_;
    soxr_t resampler_ = nullptr;
    double resamplerRate_ = 0;
    std::vector<float> converted_;
    std::vector<int16_t> pcm_;
    size_t sinceHypothesis_ = 0;
    QString lastPartial_;
    // This utterance's audio at 16 kHz, and the cepstral statistics when it began.
    std::vector<int16_t> utterance_;
    std::vector<mfcc_t> meanAtOpen_;
    std::vector<mfcc_t> sumAtOpen_;
    int32 framesAtOpen_ = 0;
    // The sums of this utterance's own frames, kept apart from the live
    // mean's window, which shifts on long answers.
    std::vector<double> utteranceSum_;
    int32 utteranceFrames_ = 0;
    bool channelKnown_ = false;
    // This utterance has been decoded again with its own mean.
    bool settled_ = false;
    // A decoder just loaded, and whether the open utterance is its first.
    bool grammarsNew_ = false;
    bool dictationNew_ = false;
    bool firstOfDecoder_ = false;
    // The utterance's frames when its mean last followed it; -1 when it does
    // not.
    int32 followFrom_ = -1;
    // The channel's running statistics after the last utterance, and the
    // decoder that decoded it: another decoder starts from them, just where
    // that one would.
    std::vector<mfcc_t> channelMean_;
    std::vector<mfcc_t> channelSum_;
    int32 channelFrames_ = 0;
    ps_decoder_t* channelDecoder_ = nullptr;
};

// What a caller holds; letting go of it cancels the recognition.
class Handle final : public Recognition {
public:
    Handle(std::shared_ptr<Engine> engine, std::shared_ptr<Job> job)
        : engine_(std::move(engine)), job_(std::move(job)) {}
    ~Handle() override { engine_->cancel(job_); }

    void append(const PcmBuffer& buffer) override { engine_->append(job_, buffer); }
    void endAudio() override { engine_->end(job_); }
    void cancel() override { engine_->cancel(job_); }

private:
    const std::shared_ptr<Engine> engine_;
    const std::shared_ptr<Job> job_;
};

std::shared_ptr<Recognition> Engine::recognize(SpeechSearch search, Handler handler) {
    auto job = std::make_shared<Job>(search, std::move(handler));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
    }
    wake_.notify_all();
    begin();
    return std::make_shared<Handle>(shared_from_this(), std::move(job));
}

void Engine::deliver(const std::shared_ptr<Job>& job, const std::optional<Result>& result, bool error) {
    std::lock_guard calling(job->calling);
    if (job->cancelled.load() || !job->handler)
        return;
    job->handler(result, error);
}

// A decoder over the acoustic model with `dictionary`, the tutor's own words
// added, searched with `settings`.
ps_decoder_t* Engine::makeDecoder(const QByteArray& dictionary, const Options& settings) const {
    const QByteArray hmm = QFile::encodeName(modelFile("en-us"));
    std::vector<const char*> pairs = {"-hmm", hmm.constData(), "-dict", dictionary.constData(), "-logfn", "/dev/null"};
    for (const auto& [name, value] : settings) {
        pairs.push_back(name);
        pairs.push_back(value);
    }
    if (pairs.size() >= 16)
        return nullptr;
    pairs.resize(16, nullptr);
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, pairs[0], pairs[1], pairs[2], pairs[3], pairs[4], pairs[5],
                                   pairs[6], pairs[7], pairs[8], pairs[9], pairs[10], pairs[11], pairs[12], pairs[13],
                                   pairs[14], pairs[15], nullptr);
    if (config == nullptr)
        return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (decoder == nullptr)
        return nullptr;

    // The tutor's words before any search is made, so every search has them.
    QFile words(QDir(folder_).filePath(QStringLiteral("tutor.dict")));
    bool added = words.open(QIODevice::ReadOnly);
    for (const QByteArray& line : added ? words.readAll().split('\n') : QList<QByteArray>()) {
        const QByteArray entry = line.trimmed();
        const qsizetype space = entry.indexOf(' ');
        if (space <= 0)
            continue;
        if (ps_add_word(decoder, entry.left(space).constData(), entry.mid(space + 1).trimmed().constData(), FALSE) <
            0) {
            added = false;
            break;
        }
    }
    if (!added) {
        ps_free(decoder);
        return nullptr;
    }
    return decoder;
}

bool Engine::load() {
    // Before anything parses options: PocketSphinx logs from the first call.
    err_set_logfp(nullptr);
    err_set_debug_level(0);
    if (!isAvailable() || !loadGrammars())
        return false;

    QFile forms(QDir(folder_).filePath(QStringLiteral("words.txt")));
    if (!forms.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : forms.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 2)
            forms_.insert(QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]));
    }
    return true;
}

// The grammars' decoder: the dictionary of their words and every grammar,
// each a search of its file's name.
bool Engine::loadGrammars() {
    if (grammars_ != nullptr)
        return true;
    const QStringList files = grammarFiles();
    if (files.isEmpty())
        return false;
    ps_decoder_t* decoder =
        makeDecoder(QFile::encodeName(QDir(folder_).filePath(QStringLiteral("grammar.dict"))), grammarSettings());
    if (decoder == nullptr)
        return false;
    for (const QString& file : files) {
        const QByteArray name = QFileInfo(file).completeBaseName().toUtf8();
        const QByteArray path = QFile::encodeName(QDir(folder_).filePath(file));
        if (ps_set_jsgf_file(decoder, name.constData(), path.constData()) != 0) {
            ps_free(decoder);
            return false;
        }
    }
    ps_decoder_t* phones =
        makeDecoder(QFile::encodeName(QDir(folder_).filePath(QStringLiteral("grammar.dict"))), phoneSettings());
    if (phones == nullptr || ps_set_allphone_file(phones, phoneSearch, nullptr) != 0 ||
        ps_set_search(phones, phoneSearch) != 0) {
        if (phones != nullptr)
            ps_free(phones);
        ps_free(decoder);
        return false;
    }
    grammars_ = decoder;
    phones_ = phones;
    grammarsNew_ = true;
    lastTurn_ = Clock::now();
    return true;
}

// The dictation decoder: the general dictionary's words that a model knows,
// and the tutor's model interpolated with the general one.
bool Engine::loadDictation() {
    if (dictation_ != nullptr)
        return true;
    ps_decoder_t* decoder =
        makeDecoder(QFile::encodeName(QDir(folder_).filePath(QStringLiteral("dictation.dict"))), dictationSettings());
    if (decoder == nullptr)
        return false;
    cmd_ln_t* config = ps_get_config(decoder);
    logmath_t* logmath = ps_get_logmath(decoder);
    const QByteArray tutorPath = QFile::encodeName(QDir(folder_).filePath(QStringLiteral("tutor.arpa")));
    const QByteArray generalPath = QFile::encodeName(modelFile("en-us.lm.bin"));
    ngram_model_t* tutor = ngram_model_read(config, tutorPath.constData(), NGRAM_ARPA, logmath);
    ngram_model_t* general = ngram_model_read(config, generalPath.constData(), NGRAM_AUTO, logmath);
    if (tutor == nullptr || general == nullptr) {
        if (tutor != nullptr)
            ngram_model_free(tutor);
        if (general != nullptr)
            ngram_model_free(general);
        ps_free(decoder);
        return false;
    }
    ngram_model_t* models[] = {tutor, general};
    char tutorName[] = "tutor";
    char generalName[] = "general";
    char* names[] = {tutorName, generalName};
    const float32 weights[] = {tutorWeight, 1.0f - tutorWeight};
    // The set takes its own references to both models, and the search its
    // own to the set: ours go, so that freeing the decoder frees them all.
    ngram_model_t* set = ngram_model_set_init(config, models, names, weights, 2);
    ngram_model_free(tutor);
    ngram_model_free(general);
    const bool made = set != nullptr && ps_set_lm(decoder, dictationSearch, set) == 0;
    if (set != nullptr)
        ngram_model_free(set);
    if (!made) {
        ps_free(decoder);
        return false;
    }
    dictation_ = decoder;
    dictationNew_ = true;
    lastDictation_ = Clock::now();
    return true;
}

// Lets go of a decoder; the channel it learned stays in channelMean_.
void Engine::release(ps_decoder_t*& decoder) {
    if (decoder == nullptr)
        return;
    if (channelDecoder_ == decoder)
        channelDecoder_ = nullptr;
    if (decoder_ == decoder)
        decoder_ = nullptr;
    if (shadow_ == decoder)
        shadow_ = nullptr;
    if (opinion_ == decoder)
        opinion_ = nullptr;
    ps_free(decoder);
    decoder = nullptr;
}

// The phone loop's search keeps its last path until the next one is made,
// and freeing the decoder does not free it: an empty utterance replaces it
// with none before the decoder goes.
void Engine::releasePhones() {
    if (phones_ != nullptr && ps_start_utt(phones_) == 0)
        ps_end_utt(phones_);
    release(phones_);
}

// When the next loaded decoder is due to be let go.
std::optional<Engine::Clock::time_point> Engine::nextRelease() const {
    std::optional<Clock::time_point> next;
    if (grammars_ != nullptr)
        next = lastTurn_ + decoderKept;
    if (dictation_ != nullptr && (!next || lastDictation_ + decoderKept < *next))
        next = lastDictation_ + decoderKept;
    return next;
}

// Lets go of the decoders that are due and gives their memory back to the
// system, with what the turn's other threads (the capture's among them) left
// free in their own heaps.
void Engine::releaseIdle() {
    const Clock::time_point now = Clock::now();
    if (grammars_ != nullptr && now >= lastTurn_ + decoderKept) {
        release(grammars_);
        releasePhones();
    }
    if (dictation_ != nullptr && now >= lastDictation_ + decoderKept)
        release(dictation_);
    Process::returnFreeMemory();
}

void Engine::run() {
    pthread_setname_np(pthread_self(), "tutor.en.speech");
    worker_.store(std::this_thread::get_id());
    if (!load()) {
        failed_.store(true);
        release(grammars_);
        releasePhones();
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        if (const std::optional<Clock::time_point> due = nextRelease();
            due && jobs_.empty() && !wake_.wait_until(lock, *due, [&] { return !jobs_.empty(); })) {
            lock.unlock();
            releaseIdle();
            lock.lock();
            continue;
        }
        wake_.wait(lock, [&] { return !jobs_.empty(); });
        const std::shared_ptr<Job> job = jobs_.front();
        if (job->cancelled.load()) {
            lock.unlock();
            if (open_ == job)
                close(false);
            lock.lock();
            jobs_.pop_front();
            continue;
        }
        std::deque<std::pair<double, std::vector<float>>> chunks;
        chunks.swap(job->audio);
        const bool ended = job->ended;
        lock.unlock();

        bool done = false;
        if (failed_.load()) {
            deliver(job, std::nullopt, true);
            done = true;
        } else {
            if (open_ != job)
                open(job);
            if (open_ != job) {
                deliver(job, std::nullopt, true);
                done = true;
            }
        }
        if (!done) {
            for (const auto& chunk : chunks) {
                if (job->cancelled.load())
                    break;
                feed(chunk);
            }
            if (!job->cancelled.load()) {
                if (ended) {
                    close(true);
                    done = true;
                } else {
                    partial(job);
                }
            }
        }

        lock.lock();
        if (done) {
            jobs_.pop_front();
            continue;
        }
        wake_.wait(lock, [&] { return !job->audio.empty() || job->ended || job->cancelled.load(); });
    }
}

void Engine::open(const std::shared_ptr<Job>& job) {
    const bool dictation = job->search.isDictation();
    // The turn's audio waits while its decoder loads.
    if (dictation ? !loadDictation() : !loadGrammars())
        return;
    ps_decoder_t* decoder = dictation ? dictation_ : grammars_;
    const QByteArray search = dictation ? QByteArray(dictationSearch) : job->search.name.toUtf8();
    if (ps_set_search(decoder, search.constData()) != 0)
        return;
    // A decoder that did not decode the last utterance starts from the
    // channel statistics that one ended with, as the decoder that did would.
    cmn_t* cmn = ps_get_feat(decoder)->cmn_struct;
    if (channelDecoder_ != decoder && cmn != nullptr && channelMean_.size() == static_cast<size_t>(cmn->veclen)) {
        std::copy(channelMean_.begin(), channelMean_.end(), cmn->cmn_mean);
        std::copy(channelSum_.begin(), channelSum_.end(), cmn->sum);
        cmn->nframe = channelFrames_;
    }
    if (ps_start_utt(decoder) != 0)
        return;
    // The phone loop hears every turn of the grammars, so that its front end
    // learns the room's noise as theirs does.
    shadow_ = nullptr;
    if (!dictation && phones_ != nullptr && cmn != nullptr) {
        copyChannel(decoder, phones_);
        if (ps_start_utt(phones_) == 0)
            shadow_ = phones_;
    }
    // Free dictation hears the same audio as it arrives, so that Done waits
    // only for its last frames. Without it the phone loop alone weighs.
    opinion_ = nullptr;
    if (!dictation && job->search.rejectsOtherSpeech && cmn != nullptr && loadDictation() &&
        ps_set_search(dictation_, dictationSearch) == 0) {
        copyChannel(decoder, dictation_);
        if (ps_start_utt(dictation_) == 0) {
            opinion_ = dictation_;
            dictationNew_ = false;
        }
    }
    decoder_ = decoder;
    open_ = job;
    sinceHypothesis_ = 0;
    lastPartial_.clear();
    utterance_.clear();
    settled_ = false;
    followFrom_ = -1;
    bool& fresh = decoder_ == dictation_ ? dictationNew_ : grammarsNew_;
    firstOfDecoder_ = fresh;
    fresh = false;
    markOpen();
}

// The channel statistics the utterance starts from.
void Engine::markOpen() {
    if (const cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct) {
        meanAtOpen_.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
        sumAtOpen_.assign(cmn->sum, cmn->sum + cmn->veclen);
        framesAtOpen_ = cmn->nframe;
        utteranceSum_.assign(static_cast<size_t>(cmn->veclen), 0.0);
        utteranceFrames_ = 0;
    }
}

// The mean cepstrum of the frames of this utterance, of at least `least`.
std::optional<std::vector<mfcc_t>> Engine::utteranceMean(int32 least) const {
    if (utteranceFrames_ < least || utteranceFrames_ <= 0 || utteranceSum_.empty())
        return std::nullopt;
    std::vector<mfcc_t> mean(utteranceSum_.size());
    for (size_t i = 0; i < mean.size(); ++i)
        mean[i] = static_cast<mfcc_t>(utteranceSum_[i] / utteranceFrames_);
    return mean;
}

void Engine::feed(const std::pair<double, std::vector<float>>& chunk) {
    const auto& [rate, samples] = chunk;
    if (rate == decoderRate) {
        feedDecoder(samples.data(), samples.size());
        return;
    }
    if (resampler_ == nullptr || resamplerRate_ != rate) {
        if (resampler_ != nullptr) {
            soxr_delete(resampler_);
            resampler_ = nullptr;
        }
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        soxr_error_t error = nullptr;
        resampler_ = soxr_create(rate, decoderRate, 1, &error, &io, &quality, nullptr);
        if (error != nullptr) {
            resampler_ = nullptr;
            return;
        }
        resamplerRate_ = rate;
    }
    converted_.resize(static_cast<size_t>(std::ceil(static_cast<double>(samples.size()) * decoderRate / rate)) + 64);
    size_t used = 0;
    size_t made = 0;
    if (soxr_process(resampler_, samples.data(), samples.size(), &used, converted_.data(), converted_.size(), &made) ==
        nullptr)
        feedDecoder(converted_.data(), made);
}

void Engine::feedDecoder(const float* samples, size_t count) {
    if (count == 0)
        return;
    pcm_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm_[i] = static_cast<int16_t>(std::lround(v));
    }
    process(decoder_, pcm_.data(), count);
    if (shadow_ != nullptr)
        process(shadow_, pcm_.data(), count);
    if (opinion_ != nullptr)
        process(opinion_, pcm_.data(), count);
    utterance_.insert(utterance_.end(), pcm_.begin(), pcm_.end());
    sinceHypothesis_ += count;
    settle();
    follow();
}

// Decodes the samples in pieces. Before a piece could take the live mean's
// frames past its high-water mark, the window shifts here just as the front
// end would shift it (the mean taken, the sums scaled down), so that it never
// shifts inside a piece and the open decoder's sums tell exactly what each
// piece added: the utterance's own mean, whatever its length or rate.
void Engine::process(ps_decoder_t* decoder, const int16_t* samples, size_t count) {
    cmn_t* cmn = ps_get_feat(decoder)->cmn_struct;
    const bool own = decoder == decoder_ && cmn != nullptr && utteranceSum_.size() == static_cast<size_t>(cmn->veclen);
    std::vector<mfcc_t> before;
    for (size_t at = 0; at < count; at += pieceSamples) {
        const size_t n = std::min(pieceSamples, count - at);
        if (cmn != nullptr && cmn->nframe > 0 && cmn->nframe + pieceFrames > CMN_WIN_HWM) {
            const mfcc_t scale = static_cast<mfcc_t>(CMN_WIN) / static_cast<mfcc_t>(cmn->nframe);
            for (int32 i = 0; i < cmn->veclen; ++i) {
                cmn->cmn_mean[i] = cmn->sum[i] / static_cast<mfcc_t>(cmn->nframe);
                cmn->sum[i] *= scale;
            }
            cmn->nframe = CMN_WIN;
        }
        const int32 frames = own ? cmn->nframe : 0;
        if (own)
            before.assign(cmn->sum, cmn->sum + cmn->veclen);
        ps_process_raw(decoder, samples + at, n, FALSE, FALSE);
        if (own && cmn->nframe >= frames) {
            for (size_t i = 0; i < before.size(); ++i)
                utteranceSum_[i] += static_cast<double>(cmn->sum[i] - before[i]);
            utteranceFrames_ += cmn->nframe - frames;
        }
    }
}

// On a channel no utterance has shown yet: once the speech so far gives its
// mean, the utterance starts again from that mean over the audio so far.
void Engine::settle() {
    if (channelKnown_ || settled_)
        return;
    const std::optional<std::vector<mfcc_t>> mean = utteranceMean(settleFrames);
    if (!mean)
        return;
    settled_ = true;
    if (!restartWith(*mean))
        return;
    channelKnown_ = true;
    followFrom_ = utteranceFrames_;
}

// Starts the open utterance again from `mean` over its audio so far.
bool Engine::restartWith(const std::vector<mfcc_t>& mean) {
    ps_end_utt(decoder_);
    cmn_live_set(ps_get_feat(decoder_)->cmn_struct, mean.data());
    markOpen();
    if (ps_start_utt(decoder_) != 0)
        return false;
    process(decoder_, utterance_.data(), utterance_.size());
    restartBeside(shadow_);
    restartBeside(opinion_);
    return true;
}

// A decoder beside the open one (the phone loop, dictation) starts again
// where it did, so that they hear the same features.
void Engine::restartBeside(ps_decoder_t*& beside) {
    if (beside == nullptr)
        return;
    ps_end_utt(beside);
    const cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct;
    cmn_t* mirror = ps_get_feat(beside)->cmn_struct;
    if (cmn == nullptr || mirror == nullptr || sumAtOpen_.size() != static_cast<size_t>(mirror->veclen) ||
        ps_start_utt(beside) != 0) {
        beside = nullptr;
        return;
    }
    std::copy(meanAtOpen_.begin(), meanAtOpen_.end(), mirror->cmn_mean);
    std::copy(sumAtOpen_.begin(), sumAtOpen_.end(), mirror->sum);
    mirror->nframe = framesAtOpen_;
    process(beside, utterance_.data(), utterance_.size());
}

// The channel statistics of `from` in `to`.
void Engine::copyChannel(ps_decoder_t* from, ps_decoder_t* to) {
    const cmn_t* source = ps_get_feat(from)->cmn_struct;
    cmn_t* target = ps_get_feat(to)->cmn_struct;
    if (source == nullptr || target == nullptr || source->veclen != target->veclen)
        return;
    std::copy(source->cmn_mean, source->cmn_mean + source->veclen, target->cmn_mean);
    std::copy(source->sum, source->sum + source->veclen, target->sum);
    target->nframe = source->nframe;
}

// After the restart the mean follows what the utterance has shown, every
// `followFrames` frames, for the frames still to come.
void Engine::follow() {
    cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct;
    if (followFrom_ < 0 || cmn == nullptr || utteranceFrames_ - followFrom_ < followFrames)
        return;
    const std::optional<std::vector<mfcc_t>> mean = utteranceMean(channelFrames);
    if (!mean) {
        followFrom_ = -1;
        return;
    }
    std::copy(mean->begin(), mean->end(), cmn->cmn_mean);
    for (ps_decoder_t* beside : {shadow_, opinion_}) {
        if (beside == nullptr)
            continue;
        if (cmn_t* mirror = ps_get_feat(beside)->cmn_struct)
            std::copy(mean->begin(), mean->end(), mirror->cmn_mean);
    }
    followFrom_ = utteranceFrames_;
}

void Engine::partial(const std::shared_ptr<Job>& job) {
    if (sinceHypothesis_ < partialEvery)
        return;
    sinceHypothesis_ = 0;
    const QString text = written(ps_get_hyp(decoder_, nullptr));
    if (text.isEmpty() || text == lastPartial_)
        return;
    lastPartial_ = text;
    deliver(job, Result{text, false}, false);
}

// Ends the open utterance: with `keep`, the rest of the audio and a short
// tail of silence are decoded and the final result (or an error when nothing
// was recognized) goes to the handler.
void Engine::close(bool keep) {
    const std::shared_ptr<Job> job = std::move(open_);
    open_.reset();
    if (!job)
        return;
    if (keep && resampler_ != nullptr) {
        converted_.resize(4096);
        for (;;) {
            size_t made = 0;
            if (soxr_process(resampler_, nullptr, 0, nullptr, converted_.data(), converted_.size(), &made) != nullptr ||
                made == 0)
                break;
            feedDecoder(converted_.data(), made);
        }
    }
    if (resampler_ != nullptr) {
        soxr_delete(resampler_);
        resampler_ = nullptr;
        resamplerRate_ = 0;
    }
    if (keep) {
        const std::vector<float> tail(static_cast<size_t>(decoderRate * PocketSphinx::tailMilliseconds / 1000), 0.0f);
        feedDecoder(tail.data(), tail.size());
    }
    const std::optional<std::vector<mfcc_t>> mean = keep ? utteranceMean(channelFrames) : std::nullopt;
    ps_end_utt(decoder_);
    if (shadow_ != nullptr)
        ps_end_utt(shadow_);
    if (opinion_ != nullptr)
        ps_end_utt(opinion_);
    lastTurn_ = Clock::now();
    if (decoder_ == dictation_ || opinion_ != nullptr)
        lastDictation_ = lastTurn_;
    if (!keep) {
        shadow_ = nullptr;
        opinion_ = nullptr;
        rememberChannel();
        return;
    }
    PocketSphinx::Judgement judgement;
    judgement.heard = written(ps_get_hyp(decoder_, nullptr));
    // Dictation's best path is searched once, for its words and its score.
    std::optional<int32> dictationScore;
    if (opinion_ != nullptr) {
        int32 score = 0;
        const char* said = ps_get_hyp(opinion_, &score);
        judgement.dictated = written(said);
        if (said != nullptr)
            dictationScore = score;
    }
    QString text = judgement.heard;
    // A decoder's first utterance is heard through a front end that has not
    // yet learned the room's noise: its mean reads lower than the channel the
    // learner's earlier answers showed, and is not held against it. A settled
    // utterance is held against its own first second. Whether the channel
    // moved is told by the utterance's own sums, however long it is.
    const bool comparable = settled_ || !firstOfDecoder_;
    const bool channelMoved =
        mean && (!channelKnown_ || (comparable && std::abs((*mean)[0] - meanAtOpen_[0]) > channelShift));
    if (channelMoved) {
        judgement.secondPass = true;
        cmn_live_set(ps_get_feat(decoder_)->cmn_struct, mean->data());
        // A second pass that finds no path refuses, as the first does.
        text.clear();
        if (ps_start_utt(decoder_) == 0) {
            process(decoder_, utterance_.data(), utterance_.size());
            ps_end_utt(decoder_);
            text = written(ps_get_hyp(decoder_, nullptr));
            if (shadow_ != nullptr) {
                cmn_live_set(ps_get_feat(shadow_)->cmn_struct, mean->data());
                if (text.isEmpty() || ps_start_utt(shadow_) != 0) {
                    shadow_ = nullptr;
                } else {
                    process(shadow_, utterance_.data(), utterance_.size());
                    ps_end_utt(shadow_);
                }
            }
        }
        judgement.heard = text;
    } else if (mean && settled_) {
        // The restart's mean came from the first second, through a front end
        // still learning the noise; the channel is what all of it showed.
        cmn_live_set(ps_get_feat(decoder_)->cmn_struct, mean->data());
    }
    if (mean)
        channelKnown_ = true;
    rememberChannel();
    if (job->search.rejectsOtherSpeech && !text.isEmpty() && measure(judgement, dictationScore) &&
        !accept(*job, judgement))
        text.clear();
    if (job->search.rejectsOtherSpeech) {
        judgement.refused = text.isEmpty();
        std::lock_guard lock(judged_);
        judgement_ = judgement;
    }
    shadow_ = nullptr;
    opinion_ = nullptr;
    if (text.isEmpty())
        deliver(job, std::nullopt, true);
    else
        deliver(job, Result{text, true}, false);
}

// Whether the course question the grammar heard was said at all. Speech
// outside the grammar goes into its silence loop or into the path of a
// question it fits badly. The front end drops stretches of quiet, keeping
// well under `pauseFrames` of a pause however long the learner hesitates,
// so a longer silence on the path between two words held speech. And a free
// loop of phones fits a question that was asked not much better than the
// question's own path does, but speech that asks none far better, per frame
// between the first word and the last. How much better depends on how well
// the model fits the voice, so the lead is held against the voice's usual
// one, and so is dictation's, whose free words fit speech outside the grammar
// far better than the grammar's path does; and free dictation of the same
// audio, when the caller finds the same answer in it or it sounds like the
// grammar's text, is a second opinion that needs no fit at all.
bool Engine::measure(PocketSphinx::Judgement& judgement, std::optional<int32> dictationScore) {
    int32 grammarScore = 0;
    int32 phoneScore = 0;
    if (shadow_ == nullptr || ps_get_hyp(decoder_, &grammarScore) == nullptr ||
        ps_get_hyp(shadow_, &phoneScore) == nullptr)
        return false;
    int first = -1;
    int last = -1;
    int longestPause = 0;
    int pauseFrom = -1;
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
        const char* word = ps_seg_word(seg);
        int start = 0;
        int end = 0;
        ps_seg_frames(seg, &start, &end);
        // Silence and noise words; adjacent ones make one pause.
        if (word == nullptr || word[0] == '<' || word[0] == '[') {
            if (pauseFrom < 0)
                pauseFrom = start;
            continue;
        }
        if (first < 0)
            first = start;
        else if (pauseFrom >= 0)
            longestPause = std::max(longestPause, start - pauseFrom);
        pauseFrom = -1;
        last = end;
    }
    if (first < 0 || last < first)
        return false;
    judgement.frames = last - first + 1;
    judgement.lead = static_cast<double>(phoneScore - grammarScore) / judgement.frames;
    if (dictationScore)
        judgement.dictationLead = static_cast<double>(*dictationScore - grammarScore) / judgement.frames;
    judgement.pause = longestPause;
    return true;
}

// The lower of the middle two when they are even; none of none.
std::optional<double> median(const std::deque<double>& values) {
    if (values.empty())
        return std::nullopt;
    std::vector<double> sorted(values.begin(), values.end());
    const auto middle = static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2);
    std::nth_element(sorted.begin(), sorted.begin() + middle, sorted.end());
    return sorted[static_cast<size_t>(middle)];
}

void keep(std::deque<double>& values, double value) {
    values.push_back(value);
    if (values.size() > agreedKept)
        values.pop_front();
}

bool Engine::accept(const Job& job, PocketSphinx::Judgement& judgement) {
    judgement.usualLead = median(agreedLeads_);
    judgement.usualDictationLead = median(agreedDictationLeads_);
    if (job.search.meaning) {
        judgement.meant = job.search.meaning(judgement.heard);
        if (opinion_ != nullptr && !judgement.dictated.isEmpty())
            judgement.dictatedMeant = job.search.meaning(judgement.dictated);
    }
    if (opinion_ != nullptr && !judgement.dictated.isEmpty()) {
        const QStringList heard = phones(decoder_, judgement.heard);
        const QStringList dictated = phones(opinion_, judgement.dictated);
        if (!heard.isEmpty() && !dictated.isEmpty())
            judgement.soundAgreement = PocketSphinx::soundSimilarity(heard, dictated);
    }
    if (judgement.pause > pauseFrames)
        return false;
    if (judgement.meant && judgement.dictatedMeant == judgement.meant) {
        keep(agreedLeads_, judgement.lead);
        if (judgement.dictationLead)
            keep(agreedDictationLeads_, *judgement.dictationLead);
        return true;
    }
    if (judgement.soundAgreement && *judgement.soundAgreement >= soundAgreed)
        return true;
    if (!judgement.usualLead)
        return judgement.lead <= phoneLead;
    double above = judgement.lead - *judgement.usualLead;
    if (judgement.dictationLead && judgement.usualDictationLead)
        above += dictationWeight * (*judgement.dictationLead - *judgement.usualDictationLead);
    return above <= usualMargin + usualShare * std::max(*judgement.usualLead, 0.0);
}

// The open decoder's channel after its utterance, for the other decoder.
void Engine::rememberChannel() {
    const cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct;
    if (cmn == nullptr)
        return;
    channelMean_.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
    channelSum_.assign(cmn->sum, cmn->sum + cmn->veclen);
    channelFrames_ = cmn->nframe;
    channelDecoder_ = decoder_;
}

// Dictionary words as the tutor writes them, the first letter capitalised.
QString Engine::written(const char* hypothesis) const {
    if (hypothesis == nullptr)
        return {};
    QStringList words;
    for (const QString& word : QString::fromUtf8(hypothesis).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words << forms_.value(word, word);
    QString text = words.join(QLatin1Char(' '));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The phones of a written text's words, each word's first pronunciation in
// `decoder`'s dictionary; words it does not know are left out.
QStringList Engine::phones(ps_decoder_t* decoder, const QString& text) {
    QStringList out;
    for (const QString& word : text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        char* said = ps_lookup_word(decoder, word.toUtf8().constData());
        if (said == nullptr)
            continue;
        out << QString::fromUtf8(said).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ckd_free(said);
    }
    return out;
}

}  // namespace

namespace PocketSphinx {

double soundSimilarity(const QStringList& heard, const QStringList& dictated) {
    if (heard.isEmpty() || dictated.isEmpty())
        return 0;
    // One row of the longest common subsequence's table at a time.
    std::vector<qsizetype> row(static_cast<size_t>(dictated.size()) + 1, 0);
    for (const QString& phone : heard) {
        qsizetype diagonal = 0;
        for (qsizetype j = 0; j < dictated.size(); ++j) {
            const qsizetype above = row[static_cast<size_t>(j) + 1];
            row[static_cast<size_t>(j) + 1] =
                phone == dictated[j] ? diagonal + 1 : std::max(above, row[static_cast<size_t>(j)]);
            diagonal = above;
        }
    }
    return static_cast<double>(row.back()) / static_cast<double>(std::max(heard.size(), dictated.size()));
}

QString modelFolder() {
    return QStringLiteral(PELLAX_SPHINX_MODEL);
}

bool modelInstalled() {
    for (const char* name : {"en-us/mdef", "en-us/means", "en-us/variances", "en-us/transition_matrices",
                             "en-us/feat.params", "cmudict-en-us.dict", "en-us.lm.bin"}) {
        if (!QFileInfo(modelFile(name)).isFile())
            return false;
    }
    return true;
}

QString resourceFolder() {
    const std::optional<std::string> exe = Process::ownExecutablePath();
    if (!exe)
        return {};
    const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(*exe))).absolutePath();
    return QDir::cleanPath(folder + QStringLiteral("/../Resources/speech"));
}

std::shared_ptr<SpeechRecognizer> english(const QString& folder) {
    static std::mutex mutex;
    // Kept for the life of the process, like the decoders they own.
    static auto* engines = new std::map<QString, std::shared_ptr<Engine>>;
    std::lock_guard lock(mutex);
    auto found = engines->find(folder);
    if (found != engines->end())
        return found->second;
    auto engine = std::make_shared<Engine>(folder);
    engines->emplace(folder, engine);
    return engine;
}

std::shared_ptr<SpeechRecognizer> english() {
    return english(resourceFolder());
}

std::optional<Judgement> lastJudgement(const std::shared_ptr<SpeechRecognizer>& recognizer) {
    const auto engine = std::dynamic_pointer_cast<Engine>(recognizer);
    return engine ? engine->lastJudgement() : std::nullopt;
}

QStringList dictationOptions() {
    return optionList(dictationSettings());
}

QStringList grammarOptions() {
    return optionList(grammarSettings());
}

}  // namespace PocketSphinx
