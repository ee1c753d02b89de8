def tool():
    return "namespace tool"
