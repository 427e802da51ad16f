#pragma once

#include <array>
#include <optional>

namespace tarvelo {

// The memory model of FSRS-5, the free spaced-repetition scheduler: each
// verse's stability (the days until its recall falls to 90 %) and difficulty
// (1…10) after every review, and the interval that keeps recall at the
// retention wanted. A review on the day of the last one follows the model's
// short-term rule while the verse is being learnt (after its first review or
// a lapse); once learnt, a recall on the same day changes nothing. No window,
// no clock: the caller gives the days elapsed.
class Fsrs
{
public:
    // "forgot", "hesitated", "knew" are Again, Hard and Good; Easy is the
    // model's own fourth grade.
    enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
    struct Memory
    {
        double stability = 0;
        double difficulty = 0;
    };
    using Weights = std::array<double, 19>;

    // The model's published FSRS-5 default weights (fitted with the damped
    // difficulty step).
    static const Weights &defaultWeights();

    explicit Fsrs(const Weights &weights = defaultWeights(), double retention = 0.9);

    // The memory after a review graded `grade`, `elapsedDays` after the one
    // before; a first review has no memory before it. learning: the verse
    // is still being learnt.
    Memory review(const std::optional<Memory> &before, int elapsedDays, Grade grade, bool learning = false) const;
    // The chance of recall `elapsedDays` after a review that left `stability`.
    double retrievability(double elapsedDays, double stability) const;
    // Whole days from a review to the next, 1…36500.
    int intervalDays(double stability) const;

private:
    double initialDifficulty(Grade grade) const;
    double nextDifficulty(double difficulty, Grade grade) const;
    double recallStability(const Memory &memory, double retrievability, Grade grade) const;
    double forgetStability(const Memory &memory, double retrievability) const;
    double sameDayStability(double stability, Grade grade) const;

    Weights m_w;
    double m_retention;
};

} // namespace tarvelo
