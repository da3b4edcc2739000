"""The page frame Inkscape writes around a drawing: one A4 page in
millimetres with a single layer. Shared by the example generators."""


def page(docname, layer_label, defs, body):
    return f'''<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Created with Inkscape (http://www.inkscape.org/) -->

<svg
   width="210mm"
   height="297mm"
   viewBox="0 0 210 297"
   version="1.1"
   id="svg1"
   inkscape:version="1.2.2 (b0a8486541, 2022-12-01)"
   sodipodi:docname="{docname}"
   xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
   xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
   xmlns="http://www.w3.org/2000/svg"
   xmlns:svg="http://www.w3.org/2000/svg">
  <sodipodi:namedview
     id="namedview1"
     pagecolor="#ffffff"
     inkscape:document-units="mm"
     inkscape:current-layer="layer1" />
  <defs
     id="defs1">
{defs}  </defs>
  <g
     inkscape:label="{layer_label}"
     inkscape:groupmode="layer"
     id="layer1">
{body}  </g>
</svg>
'''
