// Vectors as {x, y, z}, for the reference scripts.
export const dot = (p, q) => p.x * q.x + p.y * q.y + p.z * q.z;
export const add = (p, q) => ({x: p.x + q.x, y: p.y + q.y, z: p.z + q.z});
export const sub = (p, q) => ({x: p.x - q.x, y: p.y - q.y, z: p.z - q.z});
export const scale = (p, s) => ({x: p.x * s, y: p.y * s, z: p.z * s});
export const norm = (p) => Math.sqrt(dot(p, p));
export const cross = (p, q) => ({x: p.y * q.z - p.z * q.y, y: p.z * q.x - p.x * q.z, z: p.x * q.y - p.y * q.x});
export const unit = (p) => scale(p, 1 / norm(p));
