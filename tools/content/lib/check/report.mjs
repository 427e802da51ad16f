// Collects the violations and the summary lines of one run of the checker.
export class Report {
  constructor() {
    this.violations = [];
    this.summary = [];
  }

  fail(area, message) { this.violations.push(`${area}: ${message}`); }

  expect(condition, area, message) {
    if (!condition) this.fail(area, message);
    return Boolean(condition);
  }

  line(text) { this.summary.push(text); }
}
