#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {
// The forgetting curve R = (1 + F t / S)^C, F chosen so that R(S, S) = 0.9.
constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;
constexpr int kLongestInterval = 36500;
constexpr double kLeastStability = 0.01;
constexpr double kMostStability = kLongestInterval;

double clampDifficulty(double d)
{
    return std::clamp(d, 1.0, 10.0);
}

double gradeOf(Fsrs::Grade grade)
{
    return double(int(grade));
}
} // namespace

const Fsrs::Weights &Fsrs::defaultWeights()
{
    static const Weights weights{0.40255, 1.18385, 3.173,  15.69105, 7.1949,  0.5345,  1.4604,
                                 0.0046,  1.54575, 0.1192, 1.01925,  1.9395,  0.11,    0.29605,
                                 2.2698,  0.2315,  2.9898, 0.51655,  0.6621};
    return weights;
}

Fsrs::Fsrs(const Weights &weights, double retention)
    : m_w(weights)
    , m_retention(std::clamp(retention, 0.7, 0.99))
{
}

Fsrs::Memory Fsrs::review(const std::optional<Memory> &before, int elapsedDays, Grade grade, bool learning) const
{
    if (!before || before->stability <= 0)
        return {m_w[int(grade) - 1], clampDifficulty(initialDifficulty(grade))};
    Memory after;
    after.difficulty = nextDifficulty(before->difficulty, grade);
    if (elapsedDays <= 0 && learning) {
        after.stability = sameDayStability(before->stability, grade);
    } else {
        const double r = retrievability(elapsedDays, before->stability);
        after.stability = grade == Grade::Again ? forgetStability(*before, r) : recallStability(*before, r, grade);
    }
    after.stability = std::clamp(after.stability, kLeastStability, kMostStability);
    return after;
}

double Fsrs::retrievability(double elapsedDays, double stability) const
{
    return std::pow(1 + kFactor * std::max(0.0, elapsedDays) / stability, kDecay);
}

int Fsrs::intervalDays(double stability) const
{
    const double days = stability / kFactor * (std::pow(m_retention, 1 / kDecay) - 1);
    return std::clamp(int(std::lround(days)), 1, kLongestInterval);
}

double Fsrs::initialDifficulty(Grade grade) const
{
    return m_w[4] - std::exp(m_w[5] * (gradeOf(grade) - 1)) + 1;
}

double Fsrs::nextDifficulty(double d, Grade grade) const
{
    // A step by the grade, smaller the nearer the difficulty already is to
    // 10 (so "forgot" after "forgot" does not pin it there), the whole
    // drifting back a little towards the difficulty of a first "easy".
    const double step = -m_w[6] * (gradeOf(grade) - 3);
    const double stepped = d + step * (10 - d) / 9;
    return clampDifficulty(m_w[7] * initialDifficulty(Grade::Easy) + (1 - m_w[7]) * stepped);
}

double Fsrs::recallStability(const Memory &m, double r, Grade grade) const
{
    const double hardPenalty = grade == Grade::Hard ? m_w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? m_w[16] : 1;
    return m.stability
        * (1 + std::exp(m_w[8]) * (11 - m.difficulty) * std::pow(m.stability, -m_w[9])
                   * (std::exp((1 - r) * m_w[10]) - 1) * hardPenalty * easyBonus);
}

double Fsrs::forgetStability(const Memory &m, double r) const
{
    const double lapsed = m_w[11] * std::pow(m.difficulty, -m_w[12]) * (std::pow(m.stability + 1, m_w[13]) - 1)
        * std::exp((1 - r) * m_w[14]);
    // Never above what a same-day "forgot" would leave.
    return std::min(lapsed, m.stability / std::exp(m_w[17] * m_w[18]));
}

double Fsrs::sameDayStability(double stability, Grade grade) const
{
    return stability * std::exp(m_w[17] * (gradeOf(grade) - 3 + m_w[18]));
}

} // namespace tarvelo
