/*
 * Times how long the embedded course takes to answer one typed question, and how long the phrasing
 * counts take to build from their embedded bytes. Every question case goes through one shared
 * function and differs only in its text and language flag, so their times can be compared with one
 * another. Both functions fetch their data before the timed loop and end with an error instead of
 * a figure when it is missing.
 */
#include "course/Phrasings.h"
#include "course/QuibCourse.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// One typed question as the course reader handles it: search, then the
// suggestion.
void searchThenSuggest(benchmark::State& state, const char* question, bool vi) {
    const auto& course = QuibCourse::embedded();
    if (!course) {
        state.SkipWithError("the embedded course is missing");
        return;
    }
    // Converted once, ahead of the loop, so that decoding the UTF-8 is not part of the measured
    // time.
    const QString text = QString::fromUtf8(question);
    for (auto _ : state) {
        // Both calls run in every iteration, whatever the search returns, so the figure is the sum
        // of the two.
        auto hit = course->search(text, vi);
        auto suggestion = course->suggestion(text, vi);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(suggestion);
    }
}

// Fills a question up to the byte limit without passing it. The opening is 23 bytes and each added
// word 6, since đ and â take two bytes each in UTF-8. With a limit of 100, twelve words give 95
// bytes and a thirteenth would make 101, so it stops there.
const std::string longest = [] {
    std::string text = "Where do I fnd Agents? ";
    while (text.size() + 6 <= QuibCourse::maxQuestionBytes)
        text += "đâu ";
    return text;
}();

// Reading the counts of how learners typed the questions, which the first
// typed question that reaches them pays once; the heap they keep is
// reported as a counter.
void phrasingsFromData(benchmark::State& state) {
    const QByteArrayView data = Phrasings::embeddedData();
    if (data.isEmpty()) {
        state.SkipWithError("the phrasings are missing");
        return;
    }
    double kept = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto counts = Phrasings::fromData(data);
        // Read while counts is still alive: what parsing allocated and already freed drops out,
        // and what the object holds remains. Each iteration overwrites the value, so the last one
        // is reported.
        kept = double(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["heap_bytes"] = kept;
    state.counters["data_bytes"] = double(data.size());
}

}  // namespace

BENCHMARK(phrasingsFromData)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(searchThenSuggest, exact_en, "Where do I find Agents?", false);
BENCHMARK_CAPTURE(searchThenSuggest, keywords_en, "how do I make a repo for my community", false);
BENCHMARK_CAPTURE(searchThenSuggest, tie_en, "How do I create a repository?", false);
// The exact_en question with one letter dropped, so the two times show what a misspelling costs.
BENCHMARK_CAPTURE(searchThenSuggest, misspelt_en, "Where do I fnd Agents?", false);
BENCHMARK_CAPTURE(searchThenSuggest, inflected_en, "who reviews my work", false);
// The apostrophe here is the typographic one, three bytes in UTF-8, not the ASCII character.
BENCHMARK_CAPTURE(searchThenSuggest, contraction_en, "What’s in a debug report?", false);
BENCHMARK_CAPTURE(searchThenSuggest, no_apostrophe_en, "Wheres data stored?", false);
BENCHMARK_CAPTURE(searchThenSuggest, plural_en, "What are communities?", false);
BENCHMARK_CAPTURE(searchThenSuggest, british_en, "how can another community customise this training", false);
BENCHMARK_CAPTURE(searchThenSuggest, held_back_en, "How do I change the database schemas?!", false);
BENCHMARK_CAPTURE(searchThenSuggest, short_form_en, "How do I change the db schema?", false);
BENCHMARK_CAPTURE(searchThenSuggest, two_readings_en, "How do I keep a draft private?", false);
BENCHMARK_CAPTURE(searchThenSuggest, negated_en,
                  "Doesn't inviting someone to Quib grant them access to another community?", false);
BENCHMARK_CAPTURE(searchThenSuggest, slips_en, "Whos reviewing my wrok?", false);
BENCHMARK_CAPTURE(searchThenSuggest, one_word_more_en, "How do I always protect a private draft?", false);
BENCHMARK_CAPTURE(searchThenSuggest, covering_en, "my partner wants answers published automatically what should i say",
                  false);
BENCHMARK_CAPTURE(searchThenSuggest, tag_question_en,
                  "inviting someone to quib doesnt grant access to another community does it", false);
BENCHMARK_CAPTURE(searchThenSuggest, off_course_en, "How does the bus get to the local market?", false);
BENCHMARK_CAPTURE(searchThenSuggest, asks_who_en, "who makes the agents", false);
BENCHMARK_CAPTURE(searchThenSuggest, vowel_dropped_en, "where do i fnd agent", false);
BENCHMARK_CAPTURE(searchThenSuggest, tagged_right_en, "people i invite dont get access to another community, right?",
                  false);
BENCHMARK_CAPTURE(searchThenSuggest, asks_what_vi, "cơ sở dữ liệu là gì", true);
BENCHMARK_CAPTURE(searchThenSuggest, short_form_vi, "Thay đổi lược đồ csdl thế nào?", true);
BENCHMARK_CAPTURE(searchThenSuggest, exact_vi, "Làm sao biết tác nhân đang chạy?", true);
BENCHMARK_CAPTURE(searchThenSuggest, two_syllables_vi, "tìm mụt ây gin ở đâu", true);
// Differs from exact_vi only in the word used for the agent.
BENCHMARK_CAPTURE(searchThenSuggest, alias_vi, "Làm sao biết trợ lý đang chạy?", true);
// Runs with the Vietnamese flag although the text opens in English. Only a pointer is passed, so
// the string has to outlive the runs, as it does at namespace scope.
BENCHMARK_CAPTURE(searchThenSuggest, longest_vi, longest.c_str(), true);
BENCHMARK_CAPTURE(searchThenSuggest, typed_before_en,
                  "The new people on my team keep mixing up channels, modules and agents. How would you explain "
                  "what sets each one apart?",
                  false);
