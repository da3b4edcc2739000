// The host's own texts on the page, in the plug-ins' language.
const texts = {
  en: {
    file: 'File', edit: 'Edit', open: 'Open...', save: 'Save', saveAs: 'Save As...',
    exportSvg: 'Export SVG...', exportPdf: 'Export PDF...', undo: 'Undo', redo: 'Redo',
    About: 'Help', Window: 'Window', 'Tool Palettes': 'Palettes',
    select: 'Selection tool', text: 'Text tool', zoomIn: 'Zoom in', zoomOut: 'Zoom out', fit: 'Fit page',
    chooseFile: 'Open', chooseFolder: 'Choose a Folder', saveFile: 'Save', up: 'Up', cancel: 'Cancel',
    choose: 'Choose', name: 'Name:', folder: 'Folder', paletteMenu: 'Palette menu', close: 'Close',
    artboard: 'Artboard', noDocument: 'No document is open',
  },
  ja: {
    file: 'ファイル', edit: '編集', open: '開く...', save: '保存', saveAs: '別名で保存...',
    exportSvg: 'SVG に書き出し...', exportPdf: 'PDF に書き出し...', undo: '取り消し', redo: 'やり直し',
    About: 'ヘルプ', Window: 'ウィンドウ', 'Tool Palettes': 'パレット',
    select: '選択ツール', text: '文字ツール', zoomIn: '拡大', zoomOut: '縮小', fit: 'ページ全体',
    chooseFile: '開く', chooseFolder: 'フォルダを選択', saveFile: '保存', up: '上へ', cancel: 'キャンセル',
    choose: '選択', name: '名前:', folder: 'フォルダ', paletteMenu: 'パレットメニュー', close: '閉じる',
    artboard: 'アートボード', noDocument: 'ドキュメントが開かれていません',
  },
};

let language = 'en';

export function setLanguage(lang) {
  if (texts[lang]) language = lang;
  document.documentElement.lang = language;
}

export function t(key) {
  return texts[language][key] ?? texts.en[key] ?? key;
}
