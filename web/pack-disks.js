// Packs the distribution disks for the page: PAGE/disks.bin holds the files one after another,
// PAGE/disks.json names them (disk, name, offset, size). The program files of the desktop
// edition stay out: on the page RUN is the page's own program, and a small note takes their
// place, so that an installation copied to the desktop is complete there (its launcher puts
// the real programs in).
// With MANUAL, the manual's one HTML page goes to PAGE/manual when it exists (else no manual).
// Usage: node pack-disks.js DIST PAGE [MANUAL]
'use strict';
const fs = require('fs');
const path = require('path');

const [dist, page, manual] = process.argv.slice(2);
const stand = {
  'RUN.EXE': 'Kurswirbel im Browser: das Programm ist Teil der Seite.\r\n',
  'INSTALL.EXE': 'Kurswirbel im Browser: das Programm ist Teil der Seite.\r\n',
};
const files = [];
const parts = [];
let offset = 0;
for (const disk of ['disk1', 'disk2']) {
  for (const name of fs.readdirSync(path.join(dist, disk)).sort()) {
    const bytes = stand[name] !== undefined ? Buffer.from(stand[name], 'latin1')
                                            : fs.readFileSync(path.join(dist, disk, name));
    files.push({disk, name, offset, size: bytes.length});
    parts.push(bytes);
    offset += bytes.length;
  }
}
fs.mkdirSync(page, {recursive: true});
fs.writeFileSync(path.join(page, 'disks.bin'), Buffer.concat(parts));
fs.writeFileSync(path.join(page, 'disks.json'), JSON.stringify({size: offset, files}));

fs.rmSync(path.join(page, 'manual'), {recursive: true, force: true});
if (manual && fs.existsSync(manual)) {
  fs.mkdirSync(path.join(page, 'manual'));
  fs.copyFileSync(manual, path.join(page, 'manual', path.basename(manual)));
}
