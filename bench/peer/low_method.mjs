// The window's low-precision method for Jupiter and its four satellites, ported line by line to
// JavaScript: the peer that a step's astronomy is measured against. Not part of the programs.
//
//   node low_method.mjs bench           ns for one step (Jupiter, then the satellites from it), a year
//                                       of one-minute steps, as the C++ benchmark aYearOfOneMinuteSteps
//   node low_method.mjs at JD [JD ...]  the satellites' x, y, radius at each Julian Day, as csv

const epochJulianDay = 2415020.0;
const lightTimeAuPerDay = 173.0;
const pi = 3.14159265358979323846;
const arcSinEndValue = 1.570795;

const degToRad = (degrees) => (degrees / 180.0) * pi;
const radToDeg = (radians) => (radians * 360.0) / 2.0 / pi;
const fracMod = (a, b) => {
  const quotient = a / b;
  return (quotient - Math.trunc(quotient)) * b;
};
const truncPlusOne = (x) => Math.min(Math.trunc(x), 2147483647) + (Math.trunc(x) >= 2147483647 ? 0 : 1);
const reduced = (x) => (x > 0.0 ? fracMod(x, 360.0) : x + truncPlusOne(Math.abs(x / 360.0)) * 360.0);
const arcSin = (x) =>
  x === 1.0 ? arcSinEndValue : x === -1.0 ? -arcSinEndValue : Math.atan(x / Math.sqrt(1.0 - x * x));
const sinDeg = (degrees) => Math.sin(degToRad(degrees));
const cosDeg = (degrees) => Math.cos(degToRad(degrees));

function deltaT(julianDay) {
  const centuries = (julianDay - epochJulianDay) / 36525.0;
  return (0.41 + 1.2053 * centuries + 0.4992 * centuries * centuries) / 1440.0;
}

function jupiterEphemeris(julianDay) {
  const e = {};
  const d = julianDay - epochJulianDay;
  e.daysSinceEpoch = d;
  const longPeriodArgument = 134.63 + 0.00111587 * d;
  const sinV = sinDeg(longPeriodArgument);
  const earthMeanAnomaly = reduced(358.476 + 0.9856003 * d);
  const jupiterMeanAnomaly = reduced(225.328 + 0.0830853 * d + 0.33 * sinV);
  const meanLongitudeDifference = reduced(221.647 + 0.9025179 * d - 0.33 * sinV);
  const m = degToRad(earthMeanAnomaly);
  const n = degToRad(jupiterMeanAnomaly);
  const earthEquationOfCenter = 1.916 * Math.sin(m) + 0.02 * Math.sin(2.0 * m);
  e.jupiterEquationOfCenter = 5.552 * Math.sin(n) + 0.167 * Math.sin(2.0 * n);
  const k = reduced(meanLongitudeDifference + earthEquationOfCenter - e.jupiterEquationOfCenter);
  const bigR = 1.00014 - 0.01672 * Math.cos(m) - 0.00014 * Math.cos(2.0 * m);
  const r = 5.20867 - 0.25192 * Math.cos(n) - 0.0061 * Math.cos(2.0 * n);
  const delta = Math.sqrt(r * r + bigR * bigR - 2.0 * r * bigR * cosDeg(k));
  e.earthJupiterDistance = delta;
  const phaseSine = (bigR / delta) * sinDeg(k);
  e.phaseAngle = radToDeg(arcSin(phaseSine));
  const lightTimeCorrectedDays = d - delta / lightTimeAuPerDay;
  const timeScaleDifference = deltaT(julianDay);
  e.meridianSystemI = reduced(
    268.28 + 877.8169088 * lightTimeCorrectedDays + e.phaseAngle - e.jupiterEquationOfCenter +
      438.912 * timeScaleDifference,
  );
  e.meridianSystemII = reduced(
    290.28 + 870.1869088 * lightTimeCorrectedDays + e.phaseAngle - e.jupiterEquationOfCenter +
      435.024 * timeScaleDifference,
  );
  const lambda = reduced(238.05 + 0.083091 * d + 0.33 * sinV + e.jupiterEquationOfCenter);
  e.sunDeclination = 3.07 * sinDeg(lambda + 44.5);
  e.earthDeclination =
    e.sunDeclination - 2.15 * phaseSine * cosDeg(lambda + 24.0) - 1.31 * ((r - delta) / delta) * sinDeg(lambda - 99.4);
  return e;
}

const angleAtEpoch = [84.5506, 41.5015, 109.977, 176.3586];
const dailyMotion = [203.405863, 101.2916323, 50.2345169, 21.4879802];

function satellites(jupiter) {
  const t = jupiter.daysSinceEpoch - jupiter.earthJupiterDistance / lightTimeAuPerDay;
  const angle = angleAtEpoch.map((a, i) =>
    reduced(a + dailyMotion[i] * t + jupiter.phaseAngle - jupiter.jupiterEquationOfCenter),
  );
  const ganymedeArgument = degToRad(reduced(187.3 + 50.310674 * t));
  const callistoArgument = degToRad(reduced(311.1 + 21.569229 * t));
  const ioEuropa = 2.0 * (degToRad(angle[0]) - degToRad(angle[1]));
  const europaGanymede = 2.0 * (degToRad(angle[1]) - degToRad(angle[2]));
  const correction = [
    0.472 * Math.sin(ioEuropa),
    1.073 * Math.sin(europaGanymede),
    0.174 * Math.sin(ganymedeArgument),
    0.845 * Math.sin(callistoArgument),
  ];
  const radius = [
    5.9061 - 0.0244 * Math.cos(ioEuropa),
    9.3972 - 0.0889 * Math.cos(europaGanymede),
    14.9894 - 0.0227 * Math.cos(ganymedeArgument),
    26.3649 - 0.1944 * Math.cos(callistoArgument),
  ];
  const sinEarthDeclination = Math.sin(degToRad(jupiter.earthDeclination));
  const x = [], y = [];
  for (let i = 0; i < 4; ++i) {
    const corrected = degToRad(angle[i] + correction[i]);
    x.push(radius[i] * Math.sin(corrected));
    y.push(-radius[i] * Math.cos(corrected) * sinEarthDeclination);
  }
  return { radius, orbitalAngle: angle, x, y };
}

const [mode, ...days] = process.argv.slice(2);
if (mode === "at") {
  for (const day of days) {
    const s = satellites(jupiterEphemeris(Number(day)));
    console.log([day, ...[0, 1, 2, 3].flatMap((i) => [s.x[i], s.y[i], s.radius[i]])].join(","));
  }
} else if (mode === "bench") {
  const firstOfApril2027 = 2461496.5;
  const minutes = 365 * 1440;
  let sink = 0;
  const run = () => {
    const start = process.hrtime.bigint();
    for (let minute = 0; minute < minutes; ++minute) {
      // Every result goes into the checksum, so that the compiler cannot leave any of the work out (the
      // C++ benchmark keeps every field too).
      const j = jupiterEphemeris(firstOfApril2027 + minute / 1440.0);
      const s = satellites(j);
      sink += j.meridianSystemI + j.meridianSystemII + j.phaseAngle + j.sunDeclination + j.earthDeclination;
      for (let i = 0; i < 4; ++i) sink += s.x[i] + s.y[i] + s.radius[i] + s.orbitalAngle[i];
    }
    return Number(process.hrtime.bigint() - start) / minutes;
  };
  for (let warm = 0; warm < 3; ++warm) run();  // let the JIT settle
  const runs = Array.from({ length: 5 }, run).sort((a, b) => a - b);
  console.log(`${runs[2].toFixed(1)} ns per step (median of 5; checksum ${sink.toFixed(3)})`);
} else {
  console.error("usage: node low_method.mjs bench | at JD [JD ...]");
  process.exit(2);
}
